/*
 * Checks how rigid bodies move and how their motion and the game's transforms keep in step. Most
 * tests build boxes with the fixture, change a body or the world, run fixed steps and compare the
 * pose with a value worked out by hand. Fallen supplies the exact distance for the step-wise
 * integration, so that free fall can be checked to a small tolerance. The remaining tests cover
 * mass, sleeping, parented bodies and what happens when the game moves a transform itself.
 */
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics2d/CircleCollider2D.h"

namespace engine::test
{
namespace
{
// Size of the default world gravity, which points down; WorldGravityIsSettable checks that the
// world agrees.
constexpr float G = 9.81f;

/// Box2D integrates velocity before position, so after n steps of dt from rest a body under
/// gravity g has moved g * dt^2 * n (n + 1) / 2.
float Fallen(float g, int steps)
{
    // After three steps the velocities were 1, 2 and 3 times g * dt, so the distance is 6 g *
    // dt^2, and 3 * 4 / 2 = 6. The product of the steps is formed in int and divided as float.
    return g * Step * Step * static_cast<float>(steps * (steps + 1)) / 2.0f;
}

struct GravityCase
{
    const char* name;
    float gravityScale;
};

// PhysicsFixture already is a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class GravityScale : public PhysicsFixture, public ::testing::WithParamInterface<GravityCase>
{
};

TEST_P(GravityScale, MovesTheBodyByScaledGravity)
{
    GameObject& crate = MakeBox("Crate", {0.0f, 10.0f}, {1.0f, 1.0f});
    crate.GetComponent<Rigidbody2D>()->SetGravityScale(GetParam().gravityScale);
    StepWorld(StepsPerSecond);
    // A scale of 0 makes the distance zero and the crate stays at 10; a scale of -1 makes it
    // negative and the crate rises.
    EXPECT_NEAR(Y(crate), 10.0f - Fallen(G * GetParam().gravityScale, StepsPerSecond), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, GravityScale,
                         ::testing::Values(GravityCase{"Normal", 1.0f}, GravityCase{"Hovering", 0.0f},
                                           GravityCase{"Reversed", -1.0f}, GravityCase{"Half", 0.5f}),
                         CaseName{});

TEST_F(PhysicsFixture, WorldGravityIsSettable)
{
    EXPECT_TRUE(Near(World().Gravity(), {0.0f, -G}, 1e-6f));
    // Sideways gravity shows that the whole vector is used: x moves by Fallen(2, 10), which is 55
    // * 2 * Step^2, and y stays at 0.
    World().SetGravity({2.0f, 0.0f});
    GameObject& crate = MakeBox("Crate", {0.0f, 0.0f}, {1.0f, 1.0f});
    StepWorld(10);
    EXPECT_TRUE(Near(crate.GetTransform().Position().XY(), {Fallen(2.0f, 10), 0.0f}, 1e-4f));
}

TEST_F(PhysicsFixture, BodyThatIsNotSimulatedStaysUntilSwitchedOn)
{
    MakeFloor();
    GameObject& crate = MakeBox("Crate", {0.0f, 3.0f}, {1.0f, 1.0f});
    auto& log = crate.AddComponent<ContactRecorder>();
    auto& body = *crate.GetComponent<Rigidbody2D>();
    body.SetSimulated(false);
    RunSeconds(1.0f);
    // A full second of gravity has had no effect on the body that is not simulated.
    EXPECT_FLOAT_EQ(Y(crate), 3.0f);

    // Moved by the game while held (as the typing row places a letter): it starts from there.
    crate.GetTransform().SetPosition({2.0f, 4.0f});
    body.SetSimulated(true);
    RunSeconds(2.0f);
    EXPECT_NEAR(crate.GetTransform().Position().x, 2.0f, 1e-3f);
    // A crate of height 1 at rest has its centre half a unit above the floor's surface at y = 0.
    EXPECT_NEAR(Y(crate), 0.5f, RestTolerance);
    // Exactly one contact: none was reported while the body was held, and the landing did not
    // enter twice.
    EXPECT_EQ(log.Lines, std::vector<std::string>{"CollisionEnter:Floor"});
}

TEST_F(PhysicsFixture, MassComesFromColliderDensities)
{
    GameObject& plank = MakeBox("Plank", {0.0f, 0.0f}, {2.0f, 1.0f});
    plank.GetComponent<BoxCollider2D>()->SetDensity(2.0f);
    auto& body = *plank.GetComponent<Rigidbody2D>();
    // Mass is area times density: 2 x 1 with density 2 gives 4.
    EXPECT_NEAR(body.Mass(), 4.0f, 1e-5f);

    // A child collider without its own body adds to the same body.
    GameObject& weight = GameObject::Create("Weight", &plank.GetTransform());
    weight.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    // The circle keeps the default density of 1 and adds its area, pi * 0.5^2, or about 0.785.
    EXPECT_NEAR(body.Mass(), 4.0f + 3.14159265f * 0.25f, 1e-4f);

    // A disabled collider takes its share of the mass with it, and no step is needed for that.
    weight.GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_NEAR(body.Mass(), 4.0f, 1e-5f);
}

struct ForceCase
{
    const char* name;
    ForceMode2D mode;
    Vector2 push;
    // With a mass of 4, the impulse (3, 4) gives (0.75, 1) at once. The force (8, -4) gives an
    // acceleration of (2, -1), which one step turns into that much times Step.
    Vector2 velocityAfterOneStep;
};

class AddForce : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase>
{
};

TEST_P(AddForce, ChangesVelocityByPushOverMass)
{
    // Without gravity the push is the only thing that changes the velocity.
    World().SetGravity({0.0f, 0.0f});
    GameObject& plank = MakeBox("Plank", {0.0f, 0.0f}, {2.0f, 1.0f});
    plank.GetComponent<BoxCollider2D>()->SetDensity(2.0f); // mass 4
    auto& body = *plank.GetComponent<Rigidbody2D>();
    body.AddForce(GetParam().push, GetParam().mode);
    // Before the first step only an impulse shows in the velocity; a force is still waiting to be
    // integrated.
    if (GetParam().mode == ForceMode2D::Impulse)
    {
        EXPECT_TRUE(Near(body.Velocity(), GetParam().velocityAfterOneStep, 1e-5f)) << "an impulse acts at once";
    }
    StepWorld(1);
    EXPECT_TRUE(Near(body.Velocity(), GetParam().velocityAfterOneStep, 1e-5f));
    // Applied at the centre of mass: no spin.
    EXPECT_FLOAT_EQ(body.AngularVelocity(), 0.0f);
    // No new push is made. A force that was kept instead of cleared would add the same amount
    // again here.
    StepWorld(1);
    EXPECT_TRUE(Near(body.Velocity(), GetParam().velocityAfterOneStep, 1e-5f)) << "a force lasts one step";
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, AddForce,
    ::testing::Values(ForceCase{"Impulse", ForceMode2D::Impulse, {3.0f, 4.0f}, {0.75f, 1.0f}},
                      ForceCase{"Force", ForceMode2D::Force, {8.0f, -4.0f}, {2.0f * Step, -1.0f * Step}}),
    CaseName{});

struct BodyTypeCase
{
    const char* name;
    RigidbodyType2D type;
    Vector2 expectedAfterOneSecond;
};

class BodyTypes : public PhysicsFixture, public ::testing::WithParamInterface<BodyTypeCase>
{
};

TEST_P(BodyTypes, MoveAsTheirTypeSays)
{
    GameObject& crate = MakeBox("Crate", {0.0f, 10.0f}, {1.0f, 1.0f});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    body.SetBodyType(GetParam().type);
    // All three types get the same velocity, so the results differ by type alone: Dynamic drifts 1
    // unit and falls, Kinematic drifts but ignores gravity, Static does neither.
    body.SetVelocity({1.0f, 0.0f});
    StepWorld(StepsPerSecond);
    EXPECT_TRUE(Near(crate.GetTransform().Position().XY(), GetParam().expectedAfterOneSecond, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, BodyTypes,
    ::testing::Values(BodyTypeCase{"Dynamic", RigidbodyType2D::Dynamic, {1.0f, 10.0f - Fallen(G, StepsPerSecond)}},
                      BodyTypeCase{"Kinematic", RigidbodyType2D::Kinematic, {1.0f, 10.0f}},
                      BodyTypeCase{"Static", RigidbodyType2D::Static, {0.0f, 10.0f}}),
    CaseName{});

TEST_F(PhysicsFixture, KinematicBodyTurnedDynamicFallsWithItsMass)
{
    GameObject& part = MakeBox("Arm", {0.0f, 10.0f}, {1.0f, 2.0f}, RigidbodyType2D::Kinematic);
    auto& body = *part.GetComponent<Rigidbody2D>();
    // A kinematic body reports no mass, although its collider has an area.
    EXPECT_FLOAT_EQ(body.Mass(), 0.0f);
    StepWorld(10);
    EXPECT_FLOAT_EQ(Y(part), 10.0f);
    body.SetBodyType(RigidbodyType2D::Dynamic);
    // The mass is back as soon as the type changes: 1 x 2 with density 1 gives 2.
    EXPECT_NEAR(body.Mass(), 2.0f, 1e-5f);
    StepWorld(10);
    // The fall counts from the switch: the ten kinematic steps before it left no speed behind.
    EXPECT_NEAR(Y(part), 10.0f - Fallen(G, 10), 1e-3f);
}

TEST_F(PhysicsFixture, AngularVelocityIsInDegreesAndTurnsTheTransform)
{
    World().SetGravity({0.0f, 0.0f});
    GameObject& wheel = MakeBox("Wheel", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& body = *wheel.GetComponent<Rigidbody2D>();
    // Box2D itself works in radians, so the component has to convert both ways. 45 degrees a
    // second for one second turns the transform by 45 degrees.
    body.SetAngularVelocity(45.0f);
    EXPECT_NEAR(body.AngularVelocity(), 45.0f, 1e-3f);
    StepWorld(StepsPerSecond);
    EXPECT_NEAR(AngleDegrees(wheel), 45.0f, 0.01f);
}

TEST_F(PhysicsFixture, MotionCallsWithoutABodyWarnAndDoNothing)
{
    GameObject& crate = MakeBox("Crate", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    // A disabled component has no body in the world, so the calls below have nothing to act on.
    body.SetEnabled(false);
    LogCapture log;
    body.AddForce({1.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Crate': AddForce"));
    EXPECT_EQ(body.Velocity(), Vector2{});
    EXPECT_FLOAT_EQ(body.Mass(), 0.0f);
    // Its collider now rests on a static body of its own.
    EXPECT_EQ(crate.GetComponent<BoxCollider2D>()->AttachedRigidbody(), nullptr);
    // Gravity is still on, but the static body that now carries the collider does not fall.
    StepWorld(10);
    EXPECT_FLOAT_EQ(Y(crate), 0.0f);
}

TEST_F(PhysicsFixture, BodyBelowAParentWritesItsWorldPoseAsLocal)
{
    MakeFloor();
    GameObject& holder = GameObject::Create("Holder");
    holder.GetTransform().SetPosition({5.0f, 0.0f, 2.0f});
    holder.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    GameObject& crate = MakeBox("Crate", {5.0f, 3.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic, &holder.GetTransform());
    Transform& t = crate.GetTransform();
    // MakeBox takes a 2D position, so the world depth is set here. The simulation has no z, and
    // the writes it makes must leave this value at 2.
    t.SetPosition({5.0f, 3.0f, 2.0f});
    RunSeconds(2.0f);
    // The world position is the one that has to match the body; the local one follows from the
    // holder's pose.
    EXPECT_TRUE(Near(t.Position().XY(), crate.GetComponent<Rigidbody2D>()->Position(), 1e-4f));
    EXPECT_NEAR(t.Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(t.Position().y, 0.5f, RestTolerance);
    EXPECT_FLOAT_EQ(t.Position().z, 2.0f);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, RestTolerance); // the holder's x axis points up
    EXPECT_TRUE(Near(holder.GetTransform().Position().XY(), {5.0f, 0.0f}, 1e-6f));
}

TEST_F(PhysicsFixture, BodyBelowAMovingBodyKeepsItsOwnMotion)
{
    GameObject& parent = MakeBox("Parent", {0.0f, 10.0f}, {1.0f, 1.0f});
    GameObject& child = MakeBox("Child", {3.0f, 10.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic, &parent.GetTransform());
    // The child floats while its parent falls. As a child transform it would be dragged down too,
    // unless its local pose is worked out again from its own body. The boxes stand 2 units apart
    // and do not touch.
    child.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    StepWorld(StepsPerSecond);
    EXPECT_NEAR(Y(parent), 10.0f - Fallen(G, StepsPerSecond), 1e-3f);
    EXPECT_TRUE(Near(child.GetTransform().Position().XY(), {3.0f, 10.0f}, 1e-4f));
}

TEST_F(PhysicsFixture, TeleportedDynamicBodyKeepsItsVelocity)
{
    World().SetGravity({0.0f, 0.0f});
    GameObject& crate = MakeBox("Crate", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    body.SetVelocity({1.0f, 0.0f});
    StepWorld(10);
    // A jump by the game replaces the position and leaves the velocity alone, so the next ten
    // steps continue from x = -5 at 1 unit a second.
    crate.GetTransform().SetPosition({-5.0f, 2.0f});
    StepWorld(10);
    EXPECT_TRUE(Near(crate.GetTransform().Position().XY(), {-5.0f + 10.0f * Step, 2.0f}, 1e-4f));
}

struct WakeCase
{
    const char* name;
    // Runs once, while the body is asleep, and has to wake it by its effect on the world.
    std::function<void(GameObject& platform, Rigidbody2D& body)> change;
    float expectedDirection; // sign of the vertical motion after the change
};

class WakesSleepingBody : public PhysicsFixture, public ::testing::WithParamInterface<WakeCase>
{
};

TEST_P(WakesSleepingBody, WhenTheWorldAroundItChanges)
{
    // The test depends on bodies being allowed to fall asleep, so it switches that on itself.
    World().SetAllowSleeping(true);
    GameObject& platform = MakeBox("Platform", {0.0f, -0.5f}, {4.0f, 1.0f}, std::nullopt);
    GameObject& crate = MakeBox("Crate", {0.0f, 1.0f}, {1.0f, 1.0f});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    RunSeconds(3.0f);
    // If the body were still awake, the motion below would prove nothing about waking.
    ASSERT_FALSE(body.IsAwake());
    // Taken after the crate has settled, so the short drop from its start does not count as
    // motion.
    float restY = Y(crate);

    GetParam().change(platform, body);
    RunSeconds(0.5f);
    // The sign lets one comparison serve both directions: a fall of 0.5 times -1 gives 0.5, which
    // passes, while a rise in the same case would give a negative number.
    EXPECT_GT((Y(crate) - restY) * GetParam().expectedDirection, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, WakesSleepingBody,
    ::testing::Values(WakeCase{"PlatformColliderDisabled",
                               [](GameObject& p, Rigidbody2D&) { p.GetComponent<BoxCollider2D>()->SetEnabled(false); },
                               -1.0f},
                      WakeCase{"PlatformMovedAway",
                               [](GameObject& p, Rigidbody2D&) {
                                   p.GetTransform().SetPosition({10.0f, -0.5f});
                               },
                               -1.0f},
                      WakeCase{"GravityReversed", [](GameObject&, Rigidbody2D& b) { b.SetGravityScale(-1.0f); }, 1.0f},
                      WakeCase{"WorldGravityReversed",
                               [](GameObject&, Rigidbody2D&) {
                                   // A lambda in the case table has no fixture to ask, so it
                                   // reaches the world through the current Runtime.
                                   Runtime::Current()->System<Physics2DWorld>().SetGravity({0.0f, 9.81f});
                               },
                               1.0f}),
    CaseName{});

TEST_F(PhysicsFixture, AKinematicPlatformTheGameMovesCarriesWhatRestsOnIt)
{
    GameObject& platform = MakeBox("Platform", {0.0f, -0.5f}, {6.0f, 1.0f}, RigidbodyType2D::Kinematic);
    GameObject& crate = MakeBox("Crate", {0.0f, 0.5f}, {1.0f, 1.0f});
    // Lets the crate settle first, so that friction can act from the first move on.
    StepWorld(30);
    // One unit a second to the right, moved by the game before every step.
    for (int i = 1; i <= StepsPerSecond; ++i)
    {
        // One move of Step units for each step amounts to 1 unit a second, and the last one ends
        // at x = 1.
        platform.GetTransform().SetPosition({static_cast<float>(i) * Step, -0.5f});
        StepWorld(1);
    }
    EXPECT_NEAR(platform.GetComponent<Rigidbody2D>()->Position().x, 1.0f, 1e-4f) << "the body follows the transform";
    EXPECT_NEAR(crate.GetTransform().Position().x, 1.0f, 0.2f) << "carried by friction, after a slip at the start";
    // Stopped: the platform stands, and so does the crate.
    StepWorld(30);
    EXPECT_NEAR(platform.GetComponent<Rigidbody2D>()->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(crate.GetTransform().Position().x, 1.0f, 0.2f);
    // A long move is a jump: nothing is flung.
    platform.GetTransform().SetPosition({20.0f, -0.5f});
    StepWorld(1);
    EXPECT_NEAR(platform.GetComponent<Rigidbody2D>()->Position().x, 20.0f, 1e-4f);
    // The jump covers 19 units in one step. Read as a velocity it would throw the crate sideways
    // through friction.
    EXPECT_LT(std::abs(crate.GetComponent<Rigidbody2D>()->Velocity().x), 0.5f);
}

} // namespace
} // namespace engine::test
