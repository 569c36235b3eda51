/*
 * Checks that bodies at rest cost the physics world no needless work and that moves made by the
 * game still get through. Each test lets a scene settle, notes a transform's version or a body's
 * sleep state, makes a change or none, and runs on. An unchanged version shows that nothing was
 * written, and a body that stays asleep shows that it was not placed again. The parameterised
 * tests build or change the scene through function pointers held in their case, so one test body
 * covers several arrangements of collider, body and parent.
 */
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::test
{
namespace
{

// The world writes a body's pose to its transform only when the solver moved the body, and
// looks at a collider only when its own transform, or its body's, was moved by the game.

TEST_F(PhysicsFixture, ABodyThatDoesNotMoveLeavesItsTransformAlone)
{
    GameObject& crate = MakeBox("Crate", {0.0f, 5.0f}, {1.0f, 1.0f});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    // These steps come before the version is read, so that whatever the world does on first
    // meeting the body is not counted.
    StepWorld(2);
    const std::uint64_t version = crate.GetTransform().Version();
    StepWorld(30);
    // The version is compared because an unmoved position would look the same whether or not it
    // had been written.
    EXPECT_EQ(crate.GetTransform().Version(), version);

    body.SetVelocity({1.0f, 0.0f});
    StepWorld(30);
    // At 1 m/s, 30 steps cover 30 * Step metres along x; y stays at 5 because the gravity scale is
    // still 0.
    EXPECT_TRUE(Near(crate.GetTransform().Position().XY(), {30.0f * Step, 5.0f}, 1e-4f));
}

TEST_F(PhysicsFixture, ASleepingBodyIsNotWrittenAndFollowsAgainOnceWoken)
{
    GameObject& crate = MakeSleepingCrate();
    auto& body = *crate.GetComponent<Rigidbody2D>();
    // If the crate were still awake, the rest would prove nothing about sleeping bodies, so the
    // test stops here.
    ASSERT_FALSE(body.IsAwake());
    const std::uint64_t version = crate.GetTransform().Version();
    RunSeconds(1.0f);
    EXPECT_EQ(crate.GetTransform().Version(), version);

    body.AddForce({0.0f, 8.0f}, ForceMode2D::Impulse);
    RunSeconds(0.25f);
    EXPECT_TRUE(body.IsAwake());
    // The crate starts near y = 0.5 and must rise over 0.5 m in 0.25 s. Gravity takes back about
    // 0.3 m in that time, so the impulse has to launch it faster than about 3.2 m/s.
    EXPECT_GT(Y(crate), 1.0f);
    EXPECT_TRUE(Near(crate.GetTransform().Position().XY(), body.Position(), 1e-5f));
}

TEST_F(PhysicsFixture, ABodyTheGameSetsWhereItAlreadyIsFallsAsleepAgain)
{
    GameObject& crate = MakeSleepingCrate();
    auto& body = *crate.GetComponent<Rigidbody2D>();
    ASSERT_FALSE(body.IsAwake());
    // Setting the same position still counts as a move by the game, although the pose does not
    // change.
    crate.GetTransform().SetPosition(crate.GetTransform().Position());
    RunSeconds(FrameTime);
    EXPECT_TRUE(body.IsAwake()) << "a move by the game wakes the body";
    // The move must be taken up once only; a body placed anew on every step would never come to
    // rest.
    RunSeconds(2.0f);
    EXPECT_FALSE(body.IsAwake());
}

/// How the shelf that the game moves after it stood still is built.
struct StillShelfCase
{
    // CaseName turns this into the test's name, so it must be unique within the suite and free of
    // spaces.
    const char* name;
    /// Builds the shelf: a 3 x 1 box collider on `shelf` (or below it), whose top is at y = 0.
    void (*build)(Physics2DWorld& world, GameObject& shelf);
    /// The transform the game moves 10 m to the right.
    Transform& (*moved)(GameObject& shelf);
};

class StillShelf : public PhysicsFixture, public ::testing::WithParamInterface<StillShelfCase>
{
};

Transform& ShelfItself(GameObject& shelf)
{
    return shelf.GetTransform();
}

// Works only for a case whose `build` has already given the shelf a child.
Transform& ShelfChild(GameObject& shelf)
{
    return *shelf.GetTransform().GetChild(0);
}

TEST_P(StillShelf, IsFoundWhereTheGameMovedIt)
{
    GameObject& shelf = GameObject::Create("Shelf");
    shelf.GetTransform().SetPosition({0.0f, -0.5f});
    GetParam().build(World(), shelf);
    // The shelf stands still for a second first, so that the later move has to be noticed on a
    // collider that had come to rest.
    RunSeconds(1.0f);

    Transform& moved = GetParam().moved(shelf);
    // When the child is moved, the shelf and its body stay behind, and only the collider's own
    // transform tells of the change.
    moved.SetPosition(moved.Position() + Vector3{10.0f, 0.0f, 0.0f});
    GameObject& onIt = MakeBox("OnIt", {10.0f, 3.0f}, {1.0f, 1.0f});
    // The moved shelf spans x from 8.5 to 11.5, so this box meets nothing unless the collider was
    // left at its old place.
    GameObject& whereItWas = MakeBox("WhereItWas", {0.0f, 3.0f}, {1.0f, 1.0f});
    RunSeconds(2.0f);
    EXPECT_TRUE(Near(onIt.GetTransform().Position().XY(), {10.0f, 0.5f}, RestTolerance));
    EXPECT_LT(Y(whereItWas), -1.0f);

    // Gone with its object, it is no longer looked at: what stood on it falls.
    GameObject::Destroy(shelf);
    RunSeconds(1.0f);
    EXPECT_LT(Y(onIt), -1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, StillShelf,
    ::testing::Values(StillShelfCase{"ColliderWithoutBody",
                                     [](Physics2DWorld&, GameObject& shelf) {
                                         shelf.AddComponent<BoxCollider2D>().SetSize({3, 1});
                                     },
                                     ShelfItself},
                      StillShelfCase{"ColliderOnAStaticBodysObject",
                                     [](Physics2DWorld&, GameObject& shelf)
                                     {
                                         shelf.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
                                         shelf.AddComponent<BoxCollider2D>().SetSize({3, 1});
                                     },
                                     ShelfItself},
                      StillShelfCase{"ColliderOnAKinematicBodysObject",
                                     [](Physics2DWorld&, GameObject& shelf)
                                     {
                                         shelf.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
                                         shelf.AddComponent<BoxCollider2D>().SetSize({3, 1});
                                     },
                                     ShelfItself},
                      StillShelfCase{"ChildColliderOfAStillBody",
                                     [](Physics2DWorld&, GameObject& shelf)
                                     {
                                         shelf.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
                                         GameObject& plank = GameObject::Create("Plank", &shelf.GetTransform());
                                         // With no offset from the shelf at y = -0.5, the 1 m high
                                         // plank also has its top at y = 0.
                                         plank.GetTransform().SetLocalPosition({0.0f, 0.0f});
                                         plank.AddComponent<BoxCollider2D>().SetSize({3, 1});
                                     },
                                     ShelfChild},
                      StillShelfCase{"ColliderWhoseBodyWasTakenAway",
                                     [](Physics2DWorld& world, GameObject& shelf)
                                     {
                                         auto& body = shelf.AddComponent<Rigidbody2D>();
                                         body.SetBodyType(RigidbodyType2D::Static);
                                         shelf.AddComponent<BoxCollider2D>().SetSize({3, 1});
                                         // This step lets the world take up the collider together
                                         // with its body, before the body is switched off.
                                         world.FixedStep(Step);
                                         body.SetEnabled(false);
                                     },
                                     ShelfItself},
                      StillShelfCase{"ColliderWhoseBodyCameLater",
                                     [](Physics2DWorld& world, GameObject& shelf)
                                     {
                                         shelf.AddComponent<BoxCollider2D>().SetSize({3, 1});
                                         // Here the world first meets the collider without a body;
                                         // the body added next must take it over.
                                         world.FixedStep(Step);
                                         shelf.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
                                     },
                                     ShelfItself}),
    CaseName{});

/// A change of the hierarchy around a resting body: its parent gains, loses or reorders children.
struct HierarchyChangeCase
{
    const char* name;
    void (*change)(Transform& level, Transform& other);
};

class HierarchyAroundARestingBody : public PhysicsFixture, public ::testing::WithParamInterface<HierarchyChangeCase>
{
};

// A letter's copy parented under the level, or a sibling leaving or moving in order, changes the
// level's children but not the pose of any of them: a body resting under the level is neither
// placed again nor woken.
TEST_P(HierarchyAroundARestingBody, LeavesItAsleepWhereItIs)
{
    World().SetAllowSleeping(true);
    MakeFloor();
    Transform& level = GameObject::Create("Level").GetTransform();
    // The crate is created before `Other`, so moving `Other` to the front also shifts the crate's
    // place among the children.
    GameObject& crate = MakeBox("Crate", {0.0f, 0.5f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic, &level);
    Transform& other = GameObject::Create("Other", &level).GetTransform();
    RunSeconds(3.0f);
    auto& body = *crate.GetComponent<Rigidbody2D>();
    ASSERT_FALSE(body.IsAwake());
    const std::uint64_t version = crate.GetTransform().Version();

    GetParam().change(level, other);
    // One frame is enough to show a wrong placement, as a move by the game wakes a body within a
    // single frame.
    RunSeconds(FrameTime);
    EXPECT_FALSE(body.IsAwake()) << "the body was placed again";
    EXPECT_EQ(crate.GetTransform().Version(), version);
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, HierarchyAroundARestingBody,
    ::testing::Values(HierarchyChangeCase{"ACopyParentedUnderTheLevel", [](Transform& level, Transform&)
                                          { GameObject::Create("Copy").GetTransform().SetParent(&level); }},
                      HierarchyChangeCase{"ASiblingLeavingTheLevel",
                                          [](Transform&, Transform& other) { other.SetParent(nullptr); }},
                      HierarchyChangeCase{"ASiblingMovedToTheFront",
                                          [](Transform&, Transform& other) { other.SetAsFirstSibling(); }}),
    CaseName{});

} // namespace
} // namespace engine::test
