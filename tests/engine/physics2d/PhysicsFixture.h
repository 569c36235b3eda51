#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Pose2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace engine::test
{

constexpr float FrameTime = 1.0f / 60.0f;
constexpr float Step = Time::FixedDeltaTime;
constexpr int StepsPerSecond = 60;
// Box2D keeps resting polygons about 1.5 cm apart (their skins, less the allowed overlap).
constexpr float RestTolerance = 0.03f;

/// Names a parameterised test after the `name` of its case.
struct CaseName
{
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& param) const
    {
        return param.param.name;
    }
};

/// Records the contact hooks of its object as "<Hook>:<other object>" and keeps the last
/// collision; tests may add an action to run inside a hook.
class ContactRecorder : public Component
{
public:
    std::vector<std::string> Lines;
    std::optional<Collision2D> LastEnter;
    std::function<void(Collider2D&)> OnTrigger;
    std::function<void(const Collision2D&)> OnCollision;

    void OnTriggerEnter2D(Collider2D& other) override
    {
        Lines.push_back("TriggerEnter:" + other.GetGameObject().Name());
        if (OnTrigger)
        {
            OnTrigger(other);
        }
    }
    void OnTriggerExit2D(Collider2D& other) override { Lines.push_back("TriggerExit:" + other.GetGameObject().Name()); }
    void OnCollisionEnter2D(const Collision2D& collision) override
    {
        Lines.push_back("CollisionEnter:" + collision.Collider->GetGameObject().Name());
        LastEnter = collision;
        if (OnCollision)
        {
            OnCollision(collision);
        }
    }
    void OnCollisionExit2D(const Collision2D& collision) override
    {
        Lines.push_back("CollisionExit:" + collision.Collider->GetGameObject().Name());
    }
};

/// A fresh runtime with helpers that build bodies and colliders and run frames.
class PhysicsFixture : public ::testing::Test
{
protected:
    Physics2DWorld& World() { return _runtime.System<Physics2DWorld>(); }

    /// An object at `position` with a box collider of `size`; with a body type, also a body.
    GameObject& MakeBox(const std::string& name, Vector2 position, Vector2 size,
                        std::optional<RigidbodyType2D> body = RigidbodyType2D::Dynamic, Transform* parent = nullptr)
    {
        GameObject& object = GameObject::Create(name, parent);
        object.GetTransform().SetPosition(position);
        if (body)
        {
            object.AddComponent<Rigidbody2D>().SetBodyType(*body);
        }
        object.AddComponent<BoxCollider2D>().SetSize(size);
        return object;
    }
    /// A static floor whose top is at y = 0, 40 m wide.
    GameObject& MakeFloor(const std::string& name = "Floor")
    {
        return MakeBox(name, {0.0f, -0.5f}, {40.0f, 1.0f}, std::nullopt);
    }

    /// With sleeping allowed, a 1 m crate on the floor, left three seconds to fall asleep.
    GameObject& MakeSleepingCrate()
    {
        World().SetAllowSleeping(true);
        MakeFloor();
        GameObject& crate = MakeBox("Crate", {0.0f, 0.5f}, {1.0f, 1.0f});
        RunSeconds(3.0f);
        return crate;
    }

    /// Runs whole 1/60 s frames for `seconds`.
    void RunSeconds(float seconds) { _runtime.RunFor(seconds, FrameTime); }
    /// Calls the world's fixed step directly, `count` times.
    void StepWorld(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            World().FixedStep(Step);
        }
    }

    Runtime _runtime;
};

inline float Y(const GameObject& object)
{
    return object.GetTransform().Position().y;
}

inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ") within " << tolerance;
}

/// The transform's plane angle in degrees, counter-clockwise, in (-180, 180].
inline float AngleDegrees(const GameObject& object)
{
    return Pose2D::PlaneAngle(object.GetTransform().Rotation()) * 180.0f / 3.14159265f;
}

} // namespace engine::test
