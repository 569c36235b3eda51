/*
 * Builds the same letter pile either directly on Box2D or through engine objects, then steps and
 * times it. RunPile makes the scene and picks a runner; the runner fills its world and passes
 * Measure a step and a probe callback, so both engines share the timing and diagnostic code. The
 * comparison depends on both runners creating bodies and boxes in the same order from the same
 * values, so a change to one usually needs the same change in the other.
 */
#include "PileRunners.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Pose2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace bench
{
namespace
{
// The common form in which both runners report a letter, so that Measure needs to know neither
// Box2D nor engine types.
struct LetterState
{
    float X, Y, Speed;
    bool Awake;
};

/// Runs the steps, timing only `step()`, and reads the letters through `probe(i)`.
template <class StepFn, class ProbeFn> PileResult Measure(const PileScene& scene, StepFn step, ProbeFn probe)
{
    using Clock = std::chrono::steady_clock;
    PileResult result;
    result.SceneSum = scene.SceneSum();
    double all = 0;
    double settled = 0;
    auto countMoving = [&]
    {
        int moving = 0;
        for (int i = 0; i < scene.LetterCount; ++i)
        {
            // The comparison is strict: a letter moving at exactly MovingSpeed counts as at rest.
            moving += probe(i).Speed > PileScene::MovingSpeed ? 1 : 0;
        }
        return moving;
    };
    for (int s = 1; s <= PileScene::Steps; ++s)
    {
        // The clock encloses the step and nothing else; the probing of letters further down falls
        // outside it and adds nothing to the figures.
        auto begin = Clock::now();
        step();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        all += ms;
        // s counts from 1, so this takes in steps 301 to 600. Those 300 steps match the divisor
        // used for SettledMs after the loop.
        if (s > PileScene::SettledFrom)
        {
            settled += ms;
        }
        // Runs once, after step 300 has finished, so the count describes the pile just before the
        // settled part begins.
        if (s == PileScene::SettledFrom)
        {
            result.Moving300 = countMoving();
        }
    }
    result.AllMs = all / PileScene::Steps;
    result.SettledMs = settled / (PileScene::Steps - PileScene::SettledFrom);
    result.Moving600 = countMoving();
    double sumY = 0;
    for (int i = 0; i < scene.LetterCount; ++i)
    {
        LetterState state = probe(i);
        sumY += state.Y;
        result.Awake600 += state.Awake ? 1 : 0;
        result.Escaped += scene.Escaped(state.X, state.Y) ? 1 : 0;
    }
    // Needs at least one letter, as the division has no guard for zero.
    result.MeanY = sumY / scene.LetterCount;
    return result;
}

/// An angle as an engine transform holds it: a quaternion and back, at most a rounding step
/// away. Both runners start from these values, so that both worlds simulate the same pile to
/// the last bit and the timings differ only by the work of the engine's layer.
float StoredAngle(float angle)
{
    return engine::Pose2D::PlaneAngle(engine::Pose2D::RotationOf(angle));
}

/// A box's angle as the engine's collider builds it from a child transform's rotation.
float StoredBoxAngle(float angle)
{
    float stored = StoredAngle(angle);
    // Going through sine and cosine brings the angle into -pi..pi and repeats the rounding of the
    // engine's path, which a plain copy of the stored angle would miss.
    return std::atan2(std::sin(stored), std::cos(stored));
}

PileResult RunBox2D(const PileScene& scene, bool sleep)
{
    b2World world({0.0f, PileScene::Gravity});
    world.SetAllowSleeping(sleep);
    // A default body definition is a static body at the origin without rotation, so the scene's
    // world positions can serve unchanged as positions in the body's frame.
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    for (const PileBox& box : scene.Statics)
    {
        b2PolygonShape shape;
        // SetAsBox takes half extents: the floor of a 40-wide scene, 42 by 1, is passed as 21 and
        // 0.5.
        shape.SetAsBox(box.Width / 2, box.Height / 2, {box.X, box.Y}, StoredBoxAngle(box.Angle));
        b2FixtureDef def;
        // Pointing at a local shape is fine here because CreateFixture clones it.
        def.shape = &shape;
        def.friction = PileScene::Friction;
        ground->CreateFixture(&def);
    }
    // The world owns these bodies. The pointers are used by the probe, which runs inside Measure
    // while the world still exists.
    std::vector<b2Body*> letters;
    for (const LetterStart& start : scene.Letters)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {start.X, start.Y};
        def.angle = StoredAngle(start.Angle);
        b2Body* body = world.CreateBody(&def);
        for (const PileBox& part : PileScene::LetterParts())
        {
            b2PolygonShape shape;
            // The letter's parts all have angle 0, so the angle goes in as it is, without the
            // conversion the static boxes get.
            shape.SetAsBox(part.Width / 2, part.Height / 2, {part.X, part.Y}, part.Angle);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = PileScene::Density;
            fixture.friction = PileScene::Friction;
            fixture.restitution = 0.0f;
            body->CreateFixture(&fixture);
        }
        letters.push_back(body);
    }
    return Measure(
        scene, [&] { world.Step(PileScene::TimeStep, PileScene::VelocityIterations, PileScene::PositionIterations); },
        [&](int i)
        {
            const b2Body* body = letters[static_cast<std::size_t>(i)];
            return LetterState{body->GetPosition().x, body->GetPosition().y, body->GetLinearVelocity().Length(),
                               body->IsAwake()};
        });
}

// Mirrors RunBox2D step by step. With onChildren, each letter's three boxes sit on child objects;
// without it they share the letter's own object, which shows what the extra objects cost.
PileResult RunEngine(const PileScene& scene, bool sleep, bool onChildren)
{
    engine::Runtime runtime;
    auto& world = runtime.System<engine::Physics2DWorld>();
    world.SetGravity({0.0f, PileScene::Gravity});
    world.SetAllowSleeping(sleep);
    world.SetIterations(PileScene::VelocityIterations, PileScene::PositionIterations);

    // As in the raw runner: one static body with the nine boxes, made before the letters, so
    // that both worlds hold the same bodies and fixtures in the same order.
    engine::GameObject& container = engine::GameObject::Create("Container");
    container.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
    for (const PileBox& box : scene.Statics)
    {
        // The container's boxes go on children in both engine variants, so the variants differ in
        // their letters alone.
        AddPileBox(container, box, true, 0.0f);
    }
    // The returned body is ignored. The call stands before the first letter is created so that the
    // container comes first in the world, as the ground does in the raw runner.
    container.GetComponentInChildren<engine::BoxCollider2D>()->AttachedRigidbody();
    std::vector<engine::Rigidbody2D*> letters;
    for (const LetterStart& start : scene.Letters)
    {
        engine::GameObject& letter = engine::GameObject::Create("H");
        letter.GetTransform().SetPosition({start.X, start.Y});
        letter.GetTransform().SetRotation(engine::Pose2D::RotationOf(start.Angle));
        letters.push_back(&letter.AddComponent<engine::Rigidbody2D>());
        for (const PileBox& part : PileScene::LetterParts())
        {
            AddPileBox(letter, part, onChildren, PileScene::Density);
        }
    }
    // Building the fixtures is part of building the world, not of the first step.
    letters.front()->Mass();

    return Measure(
        scene, [&] { world.FixedStep(PileScene::TimeStep); },
        [&](int i)
        {
            const engine::Rigidbody2D& body = *letters[static_cast<std::size_t>(i)];
            // Position is read through the transform, as a game would see it, while the speed and
            // awake state come from the body.
            engine::Vector3 p = body.GetTransform().Position();
            return LetterState{p.x, p.y, body.Velocity().Magnitude(), body.IsAwake()};
        });
}
} // namespace

// The box lands in the same place either way. A letter's left upright at (-0.5, 0) becomes a child
// at that local position with offset 0, or a collider on the parent with offset (-0.5, 0).
void AddPileBox(engine::GameObject& parent, const PileBox& box, bool onChild, float density)
{
    engine::GameObject* holder = &parent;
    engine::Vector2 offset{box.X, box.Y};
    // An offset carries a position but no rotation, so a turned box gets a child even when the
    // caller asked for none.
    if (onChild || box.Angle != 0.0f)
    {
        holder = &engine::GameObject::Create("Part", &parent.GetTransform());
        holder->GetTransform().SetLocalPosition({box.X, box.Y});
        holder->GetTransform().SetLocalRotation(engine::Pose2D::RotationOf(box.Angle));
        // The child's position already holds the displacement; keeping the offset too would apply
        // it twice.
        offset = {};
    }
    auto& collider = holder->AddComponent<engine::BoxCollider2D>();
    collider.SetSize({box.Width, box.Height});
    collider.SetOffset(offset);
    collider.SetDensity(density);
    collider.SetFriction(PileScene::Friction);
    collider.SetBounciness(0.0f);
}

const char* EngineName(PileEngine engine)
{
    switch (engine)
    {
        case PileEngine::Box2D:
            return "box2d";
        case PileEngine::Typedrop:
            return "typedrop";
        case PileEngine::TypedropFlat:
            return "typedrop-flat";
    }
    // Reached just for a value outside the enum. Leaving default out of the switch lets the
    // compiler warn when a new engine has no name.
    return "?";
}

PileResult RunPile(PileEngine engine, int letterCount, bool sleep)
{
    PileScene scene = PileScene::Make(letterCount);
    if (engine == PileEngine::Box2D)
    {
        return RunBox2D(scene, sleep);
    }
    // Box2D has returned by now, so false here means TypedropFlat, with the boxes on the letter
    // itself.
    return RunEngine(scene, sleep, engine == PileEngine::Typedrop);
}

} // namespace bench
