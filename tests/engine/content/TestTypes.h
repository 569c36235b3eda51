#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"

#include <string>
#include <vector>

namespace engine
{

enum class TestMode
{
    Idle,
    Run
};

template <> struct EnumNames<TestMode>
{
    static constexpr std::pair<const char*, TestMode> Values[] = {{"Idle", TestMode::Idle}, {"Run", TestMode::Run}};
};

/// A component with one field of every plain kind and object references.
class TestMover : public Component
{
public:
    float _speed = 1.0f;
    int _count = 0;
    std::string _label;
    std::string _picture;
    Vector2 _direction;
    Color _tint;
    TestMode _mode = TestMode::Idle;
    bool _flag = false;
    Ref<GameObject> _target;
    Ref<TestMover> _partner;
    Ref<Transform> _anchor;
    /// _speed as Awake saw it: fields must be in place before any hook runs.
    float SpeedAtAwake = -1.0f;

    static void Describe(TypeBuilder<TestMover>& type)
    {
        type.Field("_speed", &TestMover::_speed)
            .Field("_count", &TestMover::_count)
            .Field("_label", &TestMover::_label)
            .Field("_picture", &TestMover::_picture)
            .NamingFile(PictureFile)
            .Field("_direction", &TestMover::_direction)
            .Field("_tint", &TestMover::_tint)
            .Field("_mode", &TestMover::_mode)
            .Field("_flag", &TestMover::_flag)
            .Field("_target", &TestMover::_target)
            .Field("_partner", &TestMover::_partner)
            .Field("_anchor", &TestMover::_anchor);
    }

protected:
    void Awake() override { SpeedAtAwake = _speed; }
};

class TestSettings;

/// A component that refers to assets and templates.
class TestSpawner : public Component
{
public:
    Ref<Template> _prefab;
    Ref<GameObject> _prefabRoot;
    Ref<TestMover> _prefabMover;
    Ref<TestSettings> _settings;
    std::vector<Ref<Transform>> _points;

    static void Describe(TypeBuilder<TestSpawner>& type)
    {
        type.Field("_prefab", &TestSpawner::_prefab)
            .Field("_prefabRoot", &TestSpawner::_prefabRoot)
            .Field("_prefabMover", &TestSpawner::_prefabMover)
            .Field("_settings", &TestSpawner::_settings)
            .Field("_points", &TestSpawner::_points);
    }
};

/// A data asset that records its hooks.
class TestSettings : public Asset
{
public:
    int Value = 0;
    Ref<TestSettings> Next;
    Ref<Template> Prefab;
    std::vector<std::string> Hooks;

    static void Describe(TypeBuilder<TestSettings>& type)
    {
        type.Field("Value", &TestSettings::Value)
            .Field("Next", &TestSettings::Next)
            .Field("Prefab", &TestSettings::Prefab);
    }
    void OnAfterDeserialize() override { Hooks.push_back("AfterDeserialize:" + std::to_string(Value)); }
    void OnEnable() override { Hooks.push_back("Enable"); }
};

/// Another asset type, for "asset of the wrong type".
class TestOther : public Asset
{
public:
    int Value = 0;
    static void Describe(TypeBuilder<TestOther>& type) { type.Field("Value", &TestOther::Value); }
};

/// An asset that is of no use without at least one template, as a level list is.
class TestLevels : public Asset
{
public:
    std::vector<Ref<Template>> Levels;
    static void Describe(TypeBuilder<TestLevels>& type)
    {
        type.Field("Levels", &TestLevels::Levels)
            .Require(
                "Levels", [](const TestLevels& t) { return !t.Levels.empty(); }, "at least one level template");
    }
};

/// A transform type with a field of its own (as a UI rectangle has).
class TestPanelTransform : public Transform
{
public:
    Vector2 _anchor;
    static void Describe(TypeBuilder<TestPanelTransform>& type) { type.Field("_anchor", &TestPanelTransform::_anchor); }
};

/// Registers the test types (idempotent).
void RegisterTestTypes();

} // namespace engine
