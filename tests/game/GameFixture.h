#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "game/level/CurrentLevelData.h"
#include "game/level/LetterData.h"
#include "game/level/LevelData.h"
#include "game/level/LevelSystem.h"
#include "game/level/PersistentLevelController.h"
#include "game/targets/RagdollObjective.h"
#include "game/typing/Letter.h"
#include "game/typing/TextAreaHandler.h"
#include "tests/game/EventLog.h"
#include "tests/game/FieldSetter.h"
#include "tests/support/DataFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game::test
{

constexpr float FrameTime = 1.0f / 60.0f;
/// Colours of a free dot and of a dot covered by a space, in every level template.
constexpr engine::Color DotStartColor{0.2f, 0.8f, 0.2f, 1.0f};
constexpr engine::Color DotInactiveColor{0.2f, 0.8f, 0.2f, 0.3f};
/// Where the keyboard stands when shown (its authored place) and its hide point: the hide
/// point lies elsewhere on X too, which shows that the slides move Y only.
constexpr engine::Vector3 KeyboardShownPosition{0.0f, -3.0f, 0.0f};
constexpr engine::Vector3 KeyboardHidePosition{2.0f, -12.0f, 0.0f};
/// What SavedLevel reads when nothing is saved.
constexpr int MissingSave = -1000;

/// Names a parameterised test after the `name` of its case.
struct CaseName
{
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& param) const
    {
        return param.param.name;
    }
};

/// A level template: a root with LevelController and TextAreaHandler, its typing point, the
/// parent of the dots and its ragdolls. The root stands at the origin.
struct LevelLayout
{
    int Dots = 10;
    float Spacing = 1.0f;
    /// The typing point, relative to the level's root.
    engine::Vector3 TypePoint{0.0f, 5.0f, 0.0f};
    int Ragdolls = 0;
};

/// A ragdoll figure: a trigger zone of 2 x 2 with two kinematic body parts above its centre,
/// a coloured sprite, a dancing animator and an explosion.
struct RagdollLayout
{
    /// Relative to the parent it is placed under (the level root).
    engine::Vector3 Position{0.0f, 0.0f, 0.0f};
    std::vector<engine::Color> Colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    float ExplodePower = 5.0f;
};

/// How a letter shape is authored. Every body is created not simulated.
struct LetterShape
{
    bool RootBody = true;
    /// Further bodies (pieces below the root) listed in the letter's child bodies.
    int ChildBodies = 0;
    /// Where the letter's collider sits: 0 on the root, 1 on a child, 2 on a grandchild.
    int ColliderDepth = 0;
};

/// What the game scene holds. Every object is present unless switched off; the level
/// system's edit-time values are set from here.
struct SceneLayout
{
    bool LevelSystem = true;
    bool EditModeToggle = true;
    int LevelIndex = 0;
    float NextSceneDelay = 0.5f;
    float LevelTransitionDelay = 1.25f;
    bool Cursor = true;
    bool Keyboard = true;
    bool Panel = true;
    bool Label = true;
    /// The tap-to-play label's drawing as authored.
    bool LabelAuthoredOn = false;
    bool Spawner = true;
    /// The letters of the LetterSpawnHandler; empty: every letter made by the test.
    std::vector<LetterData*> SpawnerLetters{};
    /// The letters of the CPIController (its script); none when empty.
    std::vector<LetterData*> ScriptLetters{};
};

/// A game scene built in code from stand-in content, run by a real runtime.
///
/// Each test gets a fresh runtime, a fresh preference store in a scratch folder, the load
/// kind `transition` and an empty alphabet. Tests make their level templates and letters,
/// adjust `_scene`, then Load. When a test ends, the scene is unloaded and every event of the
/// game's hub must be left without subscribers; an error in the log fails the test unless
/// the test allowed it.
class GameFixture : public ::testing::Test
{
protected:
    GameFixture();
    void TearDown() override;

    // Content.
    /// Adds `count` level templates (named "Level0", "Level1", ...) to the level list.
    void AddLevels(int count, const LevelLayout& layout = {});
    /// A letter description with its template ("Letter_<key>").
    LetterData& MakeLetter(int key, int width, const LetterShape& shape = {});
    /// A ragdoll template ("Ragdoll").
    engine::Template& MakeRagdollTemplate(const RagdollLayout& layout = {});
    /// Builds a ragdoll's objects in the store of `owner`, under `parent` (or as a root).
    void PlaceRagdoll(engine::Template& owner, engine::Transform* parent, const RagdollLayout& layout);
    template <class T> T& MakeAsset(std::string name)
    {
        auto asset = std::make_unique<T>();
        asset->SetName(std::move(name));
        T& ref = *asset;
        _assets.push_back(std::move(asset));
        return ref;
    }
    engine::Template& MakeTemplate(std::string name);

    // Running.
    /// Sets the load kind and loads the game scene at once.
    void Load(ESceneLoadType kind);
    /// Runs whole frames for `seconds`, calling `eachFrame` after every frame.
    void Run(float seconds, const std::function<void()>& eachFrame = {});
    void Frames(int count);

    // Finding.
    LevelSystem* Levels() const { return LevelSystem::Instance(); }
    /// The text area of the current level, or null.
    TextAreaHandler* TextArea() const;
    /// The first live component of that type in the loaded scenes, or null.
    template <class T> T* Find() const
    {
        std::vector<T*> all = _runtime->FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    template <class T> std::vector<T*> FindAll() const { return _runtime->FindObjectsOfType<T>(); }
    /// The name of the template the current level was made from ("Level1"), or "" without one.
    std::string CurrentLevelName() const;
    int SavedLevel() const;

    /// Calls a method by the name content uses for it; fails the test when there is none.
    static void Call(engine::Object& target, std::string_view method);
    /// Knocks the ragdoll out as a letter touching its zone would.
    void KnockOut(RagdollObjective& ragdoll);
    /// A letter shape standing far outside the level, for trigger contacts made by hand.
    Letter& ProbeLetter();

    /// Lets errors in the log pass (for tests of error reports).
    void AllowLogErrors() { _allowLogErrors = true; }

    FieldSetter _fields;
    testing_support::DataFolder _dataFolder;
    std::vector<std::unique_ptr<engine::Template>> _templates;
    std::vector<std::unique_ptr<engine::Asset>> _assets;
    CurrentLevelData& _currentLevel;
    LevelData& _levels;
    std::vector<LetterData*> _letters;
    engine::Template* _dotTemplate = nullptr;
    engine::Template* _probeTemplate = nullptr;
    std::vector<engine::Asset*> _danceClips;
    SceneLayout _scene;
    EventLog _events;
    engine::LogCapture _log;
    int _scenesBuilt = 0;
    std::unique_ptr<engine::Runtime> _runtime;

private:
    void BuildGameScene();
    engine::GameObject& BuildLetterTemplate(engine::Template& tpl, LetterData& data, int width,
                                            const LetterShape& shape);
    bool _allowLogErrors = false;
    engine::Ref<Letter> _probe;
};

} // namespace game::test
