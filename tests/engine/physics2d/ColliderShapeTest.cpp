/*
 * Checks that 2D colliders take their shape, size and place from the transforms above them, and
 * that a body takes its mass from its colliders. A typical test builds objects with the fixture's
 * helpers, changes a scale, parent, position or point list, then reads the mass or runs frames and
 * looks at where things come to rest. Rest height measures the shape: the floor's top is at y = 0,
 * so a body settles with its origin as far above 0 as its shape reaches below it. The polygon and
 * moved-root tests run once per case of a table.
 */
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

#include <numbers>

namespace engine::test
{
namespace
{
using Lines = std::vector<std::string>;

// Walks the circle counter-clockwise from (radius, 0) without repeating the first point at the
// end. With count = 4 and radius 1 the corners are (1, 0), (0, 1), (-1, 0) and (0, -1), up to
// rounding.
std::vector<Vector2> RegularPolygon(int count, float radius)
{
    std::vector<Vector2> points;
    for (int i = 0; i < count; ++i)
    {
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// Adds up `count` equal triangles that meet at the centre. A hexagon of radius 1 gives 0.5 * 6 *
// sin(60°), about 2.598.
float RegularPolygonArea(int count, float radius)
{
    return 0.5f * static_cast<float>(count) * radius * radius * std::sin(2.0f * std::numbers::pi_v<float> / count);
}

TEST_F(PhysicsFixture, BoxFollowsTheWorldScaleOfItsTransform)
{
    MakeFloor();
    GameObject& crate = MakeBox("Crate", {0.0f, 4.0f}, {1.0f, 1.0f});
    crate.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The expected mass is the scaled area, (1 * 2) * (1 * 2) = 4, so one square metre weighs one
    // unit here. No step has run yet, so the new scale has to show in the mass at once.
    EXPECT_NEAR(crate.GetComponent<Rigidbody2D>()->Mass(), 4.0f, 1e-5f);
    RunSeconds(2.0f);
    EXPECT_NEAR(Y(crate), 1.0f, RestTolerance);
}

TEST_F(PhysicsFixture, ChildCollidersFollowTheScaleOfTheBodysObject)
{
    MakeFloor();
    GameObject& letter = GameObject::Create("Letter");
    letter.GetTransform().SetPosition({0.0f, 4.0f});
    auto& body = letter.AddComponent<Rigidbody2D>();
    MakeBox("Left", {-0.5f, 4.0f}, {0.25f, 1.0f}, std::nullopt, &letter.GetTransform());
    MakeBox("Right", {0.5f, 4.0f}, {0.25f, 1.0f}, std::nullopt, &letter.GetTransform());
    // Scaling comes after the children are placed, because MakeBox sets world positions. The
    // strokes are at ±0.5 from the letter while its scale is still 1, and the scale then stretches
    // both their offsets and their sizes.
    letter.GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    // Two strokes of 0.25 by 1 m, each grown by 2 * 3 = 6, give a mass of 3.
    EXPECT_NEAR(body.Mass(), 2.0f * 0.25f * 1.0f * 6.0f, 1e-4f);
    RunSeconds(2.0f);
    EXPECT_NEAR(Y(letter), 1.5f, RestTolerance);
    // The strokes spread with the scale: 2 m apart.
    EXPECT_NEAR(letter.GetTransform().GetChild(1)->Position().x - letter.GetTransform().GetChild(0)->Position().x, 2.0f,
                1e-3f);
}

TEST_F(PhysicsFixture, RescalingARestingBodyReportsNoNewContact)
{
    GameObject& floor = MakeFloor();
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    GameObject& crate = MakeBox("Crate", {0.0f, 2.0f}, {1.0f, 1.0f});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    RunSeconds(2.0f);
    ASSERT_EQ(floorLog.Lines, Lines{"CollisionEnter:Crate"});

    // As a resizing zone does: the scale changes a little every frame.
    for (int i = 1; i <= 30; ++i)
    {
        // The width grows from 1 to 2 m in thirty small steps while the crate lies on the floor.
        // If a change of shape ended and restarted the contact, the recorder would gain further
        // lines.
        crate.GetTransform().SetLocalScale({1.0f + static_cast<float>(i) / 30.0f, 1.0f, 1.0f});
        RunSeconds(FrameTime);
    }
    RunSeconds(0.5f);
    EXPECT_EQ(floorLog.Lines, Lines{"CollisionEnter:Crate"});
    EXPECT_NEAR(body.Mass(), 2.0f, 1e-5f);
    EXPECT_NEAR(Y(crate), 0.5f, RestTolerance);
}

TEST_F(PhysicsFixture, LetterScaledToNothingHasNoShapeAndComesBack)
{
    MakeFloor();
    GameObject& crate = MakeBox("Crate", {0.0f, 2.0f}, {1.0f, 1.0f});
    // With zero scale the box has no area to collide with, but its body still falls.
    crate.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    RunSeconds(1.0f);
    EXPECT_LT(Y(crate), -1.0f) << "nothing left to hold it";
    crate.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    crate.GetTransform().SetPosition({0.0f, 2.0f});
    // A second of falling left the body with speed, which would otherwise carry over into the
    // second drop.
    crate.GetComponent<Rigidbody2D>()->SetVelocity({});
    RunSeconds(2.0f);
    EXPECT_NEAR(Y(crate), 0.5f, RestTolerance);
}

TEST_F(PhysicsFixture, CircleRadiusTakesTheLargerScale)
{
    MakeFloor();
    GameObject& ball = GameObject::Create("Ball");
    ball.GetTransform().SetPosition({0.0f, 5.0f});
    ball.GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    RunSeconds(3.0f);
    // The scale (1, 3) turns the radius of 0.5 into 1.5 through its larger part. Taking the
    // smaller one would leave the ball resting at 0.5.
    EXPECT_NEAR(Y(ball), 1.5f, RestTolerance);
}

struct PolygonCase
{
    // CaseName makes this part of the test's name, so it must be unique within its suite and have
    // no spaces.
    const char* name;
    int count;
};

class ConvexPolygon : public PhysicsFixture, public ::testing::WithParamInterface<PolygonCase>
{
};

TEST_P(ConvexPolygon, HasItsFullAreaAndReportsOneContact)
{
    GameObject& floor = MakeFloor();
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    GameObject& gem = GameObject::Create("Gem");
    gem.GetTransform().SetPosition({0.0f, 3.0f});
    auto& body = gem.AddComponent<Rigidbody2D>();
    gem.AddComponent<PolygonCollider2D>().SetPoints(RegularPolygon(GetParam().count, 1.0f));
    EXPECT_NEAR(body.Mass(), RegularPolygonArea(GetParam().count, 1.0f), 1e-3f);
    RunSeconds(3.0f);
    EXPECT_EQ(floorLog.Lines, Lines{"CollisionEnter:Gem"}) << "its pieces form one collider";
    // The bounds cover resting on an edge or a corner. A radius of 1 puts the centre between 0.866
    // (a hexagon on its edge) and 1 (on a corner), and the upper bound leaves room for the resting
    // gap.
    EXPECT_GT(Y(gem), 0.8f);
    EXPECT_LT(Y(gem), 1.02f);
}

// One Box2D polygon holds eight corners by default, so the octagon is the largest that fits in one
// piece, while nine and twenty-four sides need several.
INSTANTIATE_TEST_SUITE_P(Physics2D, ConvexPolygon,
                         ::testing::Values(PolygonCase{"Hexagon", 6}, PolygonCase{"Octagon", 8},
                                           PolygonCase{"Nonagon", 9}, PolygonCase{"TwentyFourSides", 24}),
                         CaseName{});

TEST_F(PhysicsFixture, PolygonThatIsNotConvexIsRefusedNamingTheObject)
{
    LogCapture log;
    MakeFloor();
    GameObject& arrow = GameObject::Create("Arrow");
    arrow.GetTransform().SetPosition({0.0f, 2.0f});
    arrow.AddComponent<Rigidbody2D>();
    auto& polygon = arrow.AddComponent<PolygonCollider2D>();
    // The third point, (1, 0.5), is pushed in between its neighbours and makes the outline
    // concave. The refused outline leaves no shape, so the arrow falls past the floor.
    polygon.SetPoints({{0.0f, 0.0f}, {2.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 1.0f}, {0.0f, 1.0f}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PolygonCollider2D on 'Arrow'"));
    RunSeconds(1.0f);
    EXPECT_LT(Y(arrow), -1.0f);

    log.Clear();
    polygon.SetPoints(RegularPolygon(5, 1.0f)); // a pentagram would be refused, a pentagon is fine
    EXPECT_TRUE(log.Lines().empty());
    std::vector<Vector2> star;
    for (int i = 0; i < 5; ++i)
    {
        // Taking every second corner visits 0, 2, 4, 1, 3. This star turns the same way at each
        // corner, so comparing the signs of the turns alone would not tell it from a convex
        // outline; it also goes round the centre twice.
        star.push_back(RegularPolygon(5, 1.0f)[static_cast<std::size_t>(i * 2 % 5)]);
    }
    polygon.SetPoints(star);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Arrow'"));
}

struct MovedRootCase
{
    const char* name;
    std::optional<RigidbodyType2D> rootBody;
    std::optional<RigidbodyType2D> platformBody;
};

class MovedRoot : public PhysicsFixture, public ::testing::WithParamInterface<MovedRootCase>
{
};

// The root moves by its transform alone, whether the body is on the root, on the platform or on
// neither, and the collider has to arrive with it. One crate shows that the new place holds, the
// other that nothing stayed behind.
TEST_P(MovedRoot, CarriesItsCollidersWhereTheGamePutsIt)
{
    GameObject& level = GameObject::Create("Level");
    if (GetParam().rootBody)
    {
        level.AddComponent<Rigidbody2D>().SetBodyType(*GetParam().rootBody);
    }
    GameObject& platform =
        MakeBox("Platform", {0.0f, -0.5f}, {3.0f, 1.0f}, GetParam().platformBody, &level.GetTransform());
    auto& platformLog = platform.AddComponent<ContactRecorder>();
    RunSeconds(0.1f);

    // As a tween does, a few frames in a row.
    for (int i = 1; i <= 10; ++i)
    {
        level.GetTransform().SetPosition({static_cast<float>(i), 0.0f});
        RunSeconds(FrameTime);
    }
    // Both crates are made after the move, so the platform's log can hold only what happens at its
    // final place. It covers x from 8.5 to 11.5, well away from the crate at x = 0.
    GameObject& onIt = MakeBox("OnIt", {10.0f, 3.0f}, {1.0f, 1.0f});
    GameObject& whereItWas = MakeBox("WhereItWas", {0.0f, 3.0f}, {1.0f, 1.0f});
    RunSeconds(2.0f);
    EXPECT_TRUE(Near(onIt.GetTransform().Position().XY(), {10.0f, 0.5f}, RestTolerance));
    EXPECT_LT(Y(whereItWas), -1.0f);
    EXPECT_EQ(platformLog.Lines, Lines{"CollisionEnter:OnIt"});
    EXPECT_TRUE(Near(platform.GetTransform().Position().XY(), {10.0f, -0.5f}, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Physics2D, MovedRoot,
                         ::testing::Values(MovedRootCase{"NoBody", std::nullopt, std::nullopt},
                                           MovedRootCase{"KinematicRoot", RigidbodyType2D::Kinematic, std::nullopt},
                                           MovedRootCase{"StaticRoot", RigidbodyType2D::Static, std::nullopt},
                                           MovedRootCase{"KinematicPlatform", std::nullopt,
                                                         RigidbodyType2D::Kinematic}),
                         CaseName{});

TEST_F(PhysicsFixture, ChildColliderMovedOnItsBodyIsRebuiltThere)
{
    GameObject& level = GameObject::Create("Level");
    level.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    GameObject& platform = MakeBox("Platform", {0.0f, -0.5f}, {3.0f, 1.0f}, std::nullopt, &level.GetTransform());
    RunSeconds(0.1f);
    platform.GetTransform().SetLocalPosition({10.0f, -0.5f});
    // Turned upright, the platform reaches from -2 to 1, so a 1 m crate on top has its centre at
    // 1.5.
    platform.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f}); // now 1 m wide, 3 m tall
    GameObject& onIt = MakeBox("OnIt", {10.0f, 3.0f}, {1.0f, 1.0f});
    GameObject& whereItWas = MakeBox("WhereItWas", {0.0f, 3.0f}, {1.0f, 1.0f});
    RunSeconds(2.0f);
    EXPECT_TRUE(Near(onIt.GetTransform().Position().XY(), {10.0f, 1.5f}, RestTolerance));
    EXPECT_LT(Y(whereItWas), -1.0f);
}

TEST_F(PhysicsFixture, ColliderMovedUnderAnotherBodyJoinsIt)
{
    // Without gravity the bodies stay put, and only the change of parent matters.
    World().SetGravity({0.0f, 0.0f});
    GameObject& a = GameObject::Create("A");
    auto& bodyA = a.AddComponent<Rigidbody2D>();
    GameObject& b = GameObject::Create("B");
    b.GetTransform().SetPosition({5.0f, 0.0f});
    auto& bodyB = b.AddComponent<Rigidbody2D>();
    GameObject& piece = MakeBox("Piece", {0.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt, &a.GetTransform());
    auto& collider = *piece.GetComponent<BoxCollider2D>();
    EXPECT_EQ(collider.AttachedRigidbody(), &bodyA);
    EXPECT_NEAR(bodyA.Mass(), 1.0f, 1e-5f);

    piece.GetTransform().SetParent(&b.GetTransform());
    // The new parent is picked up by a step, so one has to run before the attached body is read.
    StepWorld(1);
    EXPECT_EQ(collider.AttachedRigidbody(), &bodyB);
    EXPECT_NEAR(bodyB.Mass(), 1.0f, 1e-5f);
    EXPECT_NEAR(bodyA.Mass(), 1.0f, 1e-5f) << "a dynamic body without colliders keeps a unit mass";

    // Removing a body hands its colliders to the next body up, or to a static body of their own.
    bodyB.SetEnabled(false);
    // B has no parent, hence no body further up, and the collider ends up with none. Switching a
    // body off or on shows at once, with no step between.
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
    bodyB.SetEnabled(true);
    EXPECT_EQ(collider.AttachedRigidbody(), &bodyB);
}

TEST_F(PhysicsFixture, BodyAddedAboveCollidersTakesThemOver)
{
    GameObject& letter = GameObject::Create("Letter");
    MakeBox("Stroke", {0.0f, 0.0f}, {1.0f, 2.0f}, std::nullopt, &letter.GetTransform());
    auto& stroke = *letter.GetComponentInChildren<BoxCollider2D>();
    EXPECT_EQ(stroke.AttachedRigidbody(), nullptr);
    auto& body = letter.AddComponent<Rigidbody2D>();
    // The collider existed first and had no body. Adding one to its parent attaches it
    // immediately, and its 1 by 2 m area becomes the body's mass.
    EXPECT_EQ(stroke.AttachedRigidbody(), &body);
    EXPECT_NEAR(body.Mass(), 2.0f, 1e-5f);
}

} // namespace
} // namespace engine::test
