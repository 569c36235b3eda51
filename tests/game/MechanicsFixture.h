#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/game/GameFixture.h"

#include <functional>

namespace game::test
{

/// A scene of stand-in objects without a level system, for the mechanics and the square
/// targets: the tests build what they need in code and touch it by hand or by physics.
class MechanicsFixture : public GameFixture
{
protected:
    void LoadEmptyScene()
    {
        _scene.LevelSystem = false;
        Load(ESceneLoadType::reload);
    }
    /// A live copy of a letter shape at `at`; its body is simulated when `falling`.
    Letter& PlaceLetter(LetterData& data, engine::Vector3 at, bool falling = false)
    {
        engine::InstantiateOptions options;
        options.Position = at;
        Letter& letter = *engine::Instantiate(*data.LetterTemplate, options).GetComponent<Letter>();
        if (falling)
        {
            letter.ActivatePhysics();
        }
        return letter;
    }
    static engine::Collider2D& ColliderOf(Letter& letter) { return *letter.GetComponent<engine::Collider2D>(); }
    /// A trigger box of that size at `at`.
    static engine::GameObject& Zone(const char* name, engine::Vector3 at, engine::Vector2 size)
    {
        engine::GameObject& zone = engine::GameObject::Create(name);
        zone.GetTransform().SetPosition(at);
        auto& box = zone.AddComponent<engine::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize(size);
        return zone;
    }
    /// An object with a dynamic body and a collider; `body` false leaves the body out. Each
    /// stands on its own far from the others, its body not simulated, until a test moves it.
    engine::GameObject& Block(const char* name, bool body = true)
    {
        engine::GameObject& block = engine::GameObject::Create(name);
        block.GetTransform().SetPosition({-50.0f - 5.0f * static_cast<float>(_blocks++), 50.0f, 0.0f});
        if (body)
        {
            block.AddComponent<engine::Rigidbody2D>().SetSimulated(false);
        }
        block.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
        return block;
    }
    int _blocks = 0;

    /// Runs until the game clock reaches `t` (seconds since the scene was loaded).
    void RunTo(float t, const std::function<void()>& eachFrame = {})
    {
        float left = t - engine::Time::GameTime();
        if (left > 0.0f)
        {
            Run(left, eachFrame);
        }
    }
};

} // namespace game::test
