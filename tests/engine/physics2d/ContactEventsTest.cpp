/*
 * Drops crates onto floors and trigger zones and compares the contact hooks each side receives
 * with the exact lines expected. ContactRecorder components write down every enter and exit in
 * order, keep the last collision, and can run an action inside a hook, which lets tests destroy or
 * alter objects while contacts are being delivered. The table-driven cases vary triggers, enabling
 * and filters around one drop; the later tests look at the collision data, at changes made from
 * hooks, and at bodies with child or several colliders.
 */
#include "PhysicsFixture.h"

#include <algorithm>

namespace engine::test
{
namespace
{
using Lines = std::vector<std::string>;

/// A 1 m crate dropped from 3 m onto a floor, both with contact recorders.
class DropTest : public PhysicsFixture
{
protected:
    // The recorders are added before any frame runs, so that the first contact is already heard.
    // The crate's bottom starts 2.5 m above the floor and lands after about 0.7 s.
    DropTest()
        : floor(MakeFloor()), crate(MakeBox("Crate", {0.0f, 3.0f}, {1.0f, 1.0f})),
          floorLog(floor.AddComponent<ContactRecorder>()), crateLog(crate.AddComponent<ContactRecorder>())
    {
    }

    // Members are initialised in this order, not in that of the constructor's list: the objects
    // must stay above the recorders that are added to them.
    GameObject& floor;
    GameObject& crate;
    ContactRecorder& floorLog;
    ContactRecorder& crateLog;
};

// One drop: what is changed before it and after landing, the lines each side must have recorded by
// the end, and where the crate ends up.
struct DropCase
{
    const char* name;
    // Runs before the first frame; null leaves the scene as the fixture built it.
    std::function<void(DropTest&, GameObject& floor, GameObject& crate)> before;
    // Runs after the first two seconds and is followed by two more; null ends the case after the
    // first two.
    std::function<void(GameObject& floor, GameObject& crate)> afterLanding;
    // The whole record in order, so an extra, missing or repeated event fails the case; empty
    // means that no hook was called.
    Lines crateLines;
    Lines floorLines;
    bool restsOnFloor;
};

class DropCases : public DropTest, public ::testing::WithParamInterface<DropCase>
{
};

// Both recorders are read once, at the end, so the expected lines cover the time before and after
// `afterLanding` together.
TEST_P(DropCases, ReportsContactsAndEndsWhereExpected)
{
    const DropCase& c = GetParam();
    if (c.before)
    {
        c.before(*this, floor, crate);
    }
    RunSeconds(2.0f);
    if (c.afterLanding)
    {
        c.afterLanding(floor, crate);
        RunSeconds(2.0f);
    }
    EXPECT_EQ(crateLog.Lines, c.crateLines);
    EXPECT_EQ(floorLog.Lines, c.floorLines);
    if (c.restsOnFloor)
    {
        // Half the crate's 1 m height above the floor's top at y = 0.
        EXPECT_NEAR(Y(crate), 0.5f, RestTolerance);
        EXPECT_LT(crate.GetComponent<Rigidbody2D>()->Velocity().Magnitude(), 0.05f);
    }
    else
    {
        // The floor reaches down to y = -1, so a crate centred below that has gone through it.
        EXPECT_LT(Y(crate), -1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, DropCases,
    ::testing::Values(
        DropCase{"SolidFloorReportsOneEnterAndHoldsTheCrate",
                 nullptr,
                 nullptr,
                 {"CollisionEnter:Floor"},
                 {"CollisionEnter:Crate"},
                 true},
        DropCase{"TriggerFloorReportsEnterAndExit",
                 [](DropTest&, GameObject& floor, GameObject&)
                 { floor.GetComponent<BoxCollider2D>()->SetIsTrigger(true); },
                 nullptr,
                 {"TriggerEnter:Floor", "TriggerExit:Floor"},
                 {"TriggerEnter:Crate", "TriggerExit:Crate"},
                 false},
        DropCase{"TriggerCrateReportsEnterAndExit",
                 [](DropTest&, GameObject&, GameObject& crate)
                 { crate.GetComponent<BoxCollider2D>()->SetIsTrigger(true); },
                 nullptr,
                 {"TriggerEnter:Floor", "TriggerExit:Floor"},
                 {"TriggerEnter:Crate", "TriggerExit:Crate"},
                 false},
        DropCase{"DisabledFloorColliderIsPassedSilently",
                 [](DropTest&, GameObject& floor, GameObject&)
                 { floor.GetComponent<BoxCollider2D>()->SetEnabled(false); },
                 nullptr,
                 {},
                 {},
                 false},
        DropCase{"InactiveFloorIsPassedSilently",
                 [](DropTest&, GameObject& floor, GameObject&) { floor.SetActive(false); },
                 nullptr,
                 {},
                 {},
                 false},
        DropCase{"DisablingTheFloorUnderTheCrateReportsExit",
                 nullptr,
                 [](GameObject& floor, GameObject&) { floor.GetComponent<BoxCollider2D>()->SetEnabled(false); },
                 {"CollisionEnter:Floor", "CollisionExit:Floor"},
                 {"CollisionEnter:Crate", "CollisionExit:Crate"},
                 false},
        DropCase{"ReEnabledFloorHoldsTheCrateAgain",
                 [](DropTest&, GameObject& floor, GameObject&)
                 { floor.GetComponent<BoxCollider2D>()->SetEnabled(false); },
                 [](GameObject& floor, GameObject& crate)
                 {
                     // With the floor off, the crate has been falling for two seconds and is far
                     // below, so it is put back at its starting height.
                     crate.GetTransform().SetPosition({0.0f, 3.0f});
                     // Without this it would keep the speed of its first fall, close to 20 m/s,
                     // and not repeat the same drop.
                     crate.GetComponent<Rigidbody2D>()->SetVelocity({});
                     floor.GetComponent<BoxCollider2D>()->SetEnabled(true);
                 },
                 {"CollisionEnter:Floor"},
                 {"CollisionEnter:Crate"},
                 true},
        DropCase{"FloorOutsideTheCratesMaskIsPassedSilently",
                 [](DropTest&, GameObject& floor, GameObject& crate)
                 {
                     // The crate's mask 0xFFFD has every bit but 0x0002, so 0xFFFD & 0x0002 is 0
                     // and the crate refuses the floor.
                     floor.GetComponent<BoxCollider2D>()->SetCategoryBits(0x0002);
                     crate.GetComponent<BoxCollider2D>()->SetMaskBits(0xFFFD);
                 },
                 nullptr,
                 {},
                 {},
                 false},
        DropCase{"CrateOutsideTheFloorsMaskIsPassedSilently",
                 [](DropTest&, GameObject& floor, GameObject& crate)
                 {
                     // The same refusal from the other side: 0x0003 & 0x0004 is 0. One side's
                     // refusal is enough to prevent the contact.
                     crate.GetComponent<BoxCollider2D>()->SetCategoryBits(0x0004);
                     floor.GetComponent<BoxCollider2D>()->SetMaskBits(0x0003);
                 },
                 nullptr,
                 {},
                 {},
                 false},
        DropCase{"MasksThatMeetHoldTheCrate",
                 [](DropTest&, GameObject& floor, GameObject& crate)
                 {
                     // Each mask holds the other's category: 0x0002 & 0x0002 and 0x0004 & 0x0004
                     // are both non-zero, so the pair collides.
                     crate.GetComponent<BoxCollider2D>()->SetCategoryBits(0x0004);
                     crate.GetComponent<BoxCollider2D>()->SetMaskBits(0x0002);
                     floor.GetComponent<BoxCollider2D>()->SetCategoryBits(0x0002);
                     floor.GetComponent<BoxCollider2D>()->SetMaskBits(0x0004);
                 },
                 nullptr,
                 {"CollisionEnter:Floor"},
                 {"CollisionEnter:Crate"},
                 true},
        DropCase{"TriggerOutsideTheMaskReportsNoOverlap",
                 [](DropTest&, GameObject& floor, GameObject&)
                 {
                     floor.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
                     // An empty mask matches no category; filters apply to triggers as they do to
                     // solid colliders.
                     floor.GetComponent<BoxCollider2D>()->SetMaskBits(0);
                 },
                 nullptr,
                 {},
                 {},
                 false},
        DropCase{"SharedNegativeGroupNeverTouches",
                 [](DropTest&, GameObject& floor, GameObject& crate)
                 {
                     // The masks are left alone and would allow the contact, as the plain drop
                     // shows; the shared negative group overrules them.
                     floor.GetComponent<BoxCollider2D>()->SetGroupIndex(-1);
                     crate.GetComponent<BoxCollider2D>()->SetGroupIndex(-1);
                 },
                 nullptr,
                 {},
                 {},
                 false},
        DropCase{"SharedPositiveGroupTouchesWhateverTheMasks",
                 [](DropTest&, GameObject& floor, GameObject& crate)
                 {
                     floor.GetComponent<BoxCollider2D>()->SetGroupIndex(3);
                     crate.GetComponent<BoxCollider2D>()->SetGroupIndex(3);
                     // By the masks alone this would forbid the contact, so the landing shows that
                     // the shared positive group comes first.
                     crate.GetComponent<BoxCollider2D>()->SetMaskBits(0);
                 },
                 nullptr,
                 {"CollisionEnter:Floor"},
                 {"CollisionEnter:Crate"},
                 true},
        DropCase{"DifferentGroupsLeaveItToTheMasks",
                 [](DropTest&, GameObject& floor, GameObject& crate)
                 {
                     // Groups decide only when both are equal. -1 and -2 differ, so the crate's
                     // empty mask settles it and the pair does not touch.
                     floor.GetComponent<BoxCollider2D>()->SetGroupIndex(-1);
                     crate.GetComponent<BoxCollider2D>()->SetGroupIndex(-2);
                     crate.GetComponent<BoxCollider2D>()->SetMaskBits(0);
                 },
                 nullptr,
                 {},
                 {},
                 false},
        DropCase{"FilteringTheFloorOutUnderTheCrateReportsExit",
                 nullptr,
                 [](GameObject& floor, GameObject&) { floor.GetComponent<BoxCollider2D>()->SetMaskBits(0); },
                 {"CollisionEnter:Floor", "CollisionExit:Floor"},
                 {"CollisionEnter:Crate", "CollisionExit:Crate"},
                 false},
        DropCase{"FilteringTheFloorInAgainHoldsTheCrate",
                 [](DropTest&, GameObject& floor, GameObject&) { floor.GetComponent<BoxCollider2D>()->SetMaskBits(0); },
                 [](GameObject& floor, GameObject& crate)
                 {
                     crate.GetTransform().SetPosition({0.0f, 3.0f});
                     crate.GetComponent<Rigidbody2D>()->SetVelocity({});
                     // All bits set lets every category in again, which undoes the empty mask set
                     // before the drop.
                     floor.GetComponent<BoxCollider2D>()->SetMaskBits(0xFFFF);
                 },
                 {"CollisionEnter:Floor"},
                 {"CollisionEnter:Crate"},
                 true}),
    CaseName{});

TEST_F(DropTest, CollisionCarriesTheOtherPartyAndNormalsTowardsTheReceiver)
{
    RunSeconds(2.0f);
    // Both are optionals that are dereferenced below, so the test must stop here if either side
    // heard nothing.
    ASSERT_TRUE(crateLog.LastEnter && floorLog.LastEnter);

    const Collision2D& atCrate = *crateLog.LastEnter;
    // From the receiver's view, `Collider` is the other party's and `OtherCollider` is its own;
    // the rigidbodies follow the same rule.
    EXPECT_EQ(atCrate.Collider.Get(), floor.GetComponent<BoxCollider2D>());
    EXPECT_EQ(atCrate.OtherCollider.Get(), crate.GetComponent<BoxCollider2D>());
    EXPECT_EQ(atCrate.GameObject.Get(), &floor);
    // The floor was built without a body, so the crate is given null here; a hook must check
    // before using it.
    EXPECT_EQ(atCrate.Rigidbody.Get(), nullptr);
    EXPECT_EQ(atCrate.OtherRigidbody.Get(), crate.GetComponent<Rigidbody2D>());
    EXPECT_TRUE(Near(atCrate.Normal, {0.0f, 1.0f}, 1e-3f));
    EXPECT_NEAR(atCrate.Point.y, 0.0f, RestTolerance);

    const Collision2D& atFloor = *floorLog.LastEnter;
    EXPECT_EQ(atFloor.GameObject.Get(), &crate);
    EXPECT_EQ(atFloor.Rigidbody.Get(), crate.GetComponent<Rigidbody2D>());
    // The same contact seen from the floor: the normal is reversed so that it again points at the
    // receiver.
    EXPECT_TRUE(Near(atFloor.Normal, {0.0f, -1.0f}, 1e-3f));

    // The crate's bottom fell 2.5 m: it hit at about sqrt(2 g h), as both sides learn.
    EXPECT_NEAR(atCrate.ImpactSpeed, std::sqrt(2.0f * 9.81f * 2.5f), 0.5f);
    // sqrt(2 * 9.81 * 2.5) is about 7.0 m/s. Unlike the normal, the speed does not change sign
    // with the receiver.
    EXPECT_FLOAT_EQ(atFloor.ImpactSpeed, atCrate.ImpactSpeed);
}

TEST_F(DropTest, ContactsOfADisabledComponentAreNotDelivered)
{
    // Only the component is disabled; the collider still takes part, so the floor hears of the
    // landing as usual.
    crateLog.SetEnabled(false);
    RunSeconds(2.0f);
    EXPECT_TRUE(crateLog.Lines.empty());
    EXPECT_EQ(floorLog.Lines, Lines{"CollisionEnter:Crate"});
}

TEST_F(DropTest, HookThatDestroysTheOtherObjectIsSafe)
{
    floorLog.OnCollision = [](const Collision2D& c) { GameObject::Destroy(*c.GameObject); };
    // The Ref turns false once the object is gone, whereas the fixture's plain `crate` and
    // `crateLog` must not be used after that.
    Ref<GameObject> crateRef = crate;
    RunSeconds(2.0f);
    // The crate was being destroyed when its own hook's turn came, and is gone afterwards;
    // the floor hears of no exit from an object that no longer exists.
    EXPECT_FALSE(crateRef);
    EXPECT_EQ(floorLog.Lines, Lines{"CollisionEnter:Crate"});
}

TEST_F(DropTest, HookThatDestroysItsOwnGroundLetsTheBodyFall)
{
    crateLog.OnCollision = [](const Collision2D& c) { GameObject::Destroy(*c.GameObject); };
    Ref<GameObject> floorRef = floor;
    RunSeconds(2.0f);
    EXPECT_FALSE(floorRef);
    // The destroyed floor causes no exit line here either, although its collider was in contact
    // when it went.
    EXPECT_EQ(crateLog.Lines, Lines{"CollisionEnter:Floor"});
    EXPECT_LT(Y(crate), -1.0f);
}

TEST_F(DropTest, HookThatChangesBodiesAndCollidersDuringDeliveryIsSafe)
{
    // A ragdoll-like reaction: the floor switches itself off and makes the crate kinematic.
    floorLog.OnCollision = [&](const Collision2D& c)
    {
        floor.GetComponent<BoxCollider2D>()->SetEnabled(false);
        // The hook belongs to the floor, so `c.Rigidbody` is the crate's body.
        c.Rigidbody->SetBodyType(RigidbodyType2D::Kinematic);
        c.Rigidbody->SetVelocity({1.0f, 0.0f});
    };
    RunSeconds(1.0f);
    // The floor's collider went off inside the enter hook, yet both sides still get their enter,
    // and one exit after it.
    EXPECT_EQ(floorLog.Lines, (Lines{"CollisionEnter:Crate", "CollisionExit:Crate"}));
    EXPECT_EQ(crateLog.Lines, (Lines{"CollisionEnter:Floor", "CollisionExit:Floor"}));
    // The crate landed after about 0.7 s and has been sliding since, so the next second is
    // measured from wherever it is now.
    Vector2 stopped = crate.GetTransform().Position().XY();
    RunSeconds(1.0f);
    // Kinematic: no gravity, moves with its velocity only.
    EXPECT_TRUE(Near(crate.GetTransform().Position().XY(), stopped + Vector2{1.0f, 0.0f}, 0.02f));
}

TEST_F(PhysicsFixture, TriggerThatClosesItselfOnEntryReportsTheExitAfterwards)
{
    // Without a body the zone stays in place. Its top is at y = 0.5, so the crate's bottom falls 1
    // m and enters after about 0.45 s.
    GameObject& zone = MakeBox("Zone", {0.0f, 0.0f}, {4.0f, 1.0f}, std::nullopt);
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactRecorder>();
    GameObject& crate = MakeBox("Crate", {0.0f, 2.0f}, {1.0f, 1.0f});
    auto& crateLog = crate.AddComponent<ContactRecorder>();
    // Switches the collider off in the middle of delivery, while the crate may still be waiting
    // for its own enter.
    zoneLog.OnTrigger = [&](Collider2D&) { zone.GetComponent<BoxCollider2D>()->SetEnabled(false); };

    RunSeconds(1.0f);
    EXPECT_EQ(zoneLog.Lines, (Lines{"TriggerEnter:Crate", "TriggerExit:Crate"}));
    EXPECT_EQ(crateLog.Lines, (Lines{"TriggerEnter:Zone", "TriggerExit:Zone"}));
}

TEST_F(PhysicsFixture, ChildColliderReportsTheChildWhileTheBodyIsTheParents)
{
    GameObject& letter = GameObject::Create("Letter");
    letter.GetTransform().SetPosition({0.0f, 6.0f});
    auto& body = letter.AddComponent<Rigidbody2D>();
    auto& letterLog = letter.AddComponent<ContactRecorder>();
    // The stroke has a collider but no body of its own, so its shape belongs to the letter's body.
    // It is placed in world space, 0.5 m beside the letter.
    GameObject& stroke = MakeBox("Stroke", {0.5f, 6.0f}, {0.5f, 2.0f}, std::nullopt, &letter.GetTransform());
    auto& strokeLog = stroke.AddComponent<ContactRecorder>();
    auto* strokeCollider = stroke.GetComponent<BoxCollider2D>();

    // The zone spans y from 3.25 to 3.75. The stroke comes to rest with its top at y = 2, so it
    // has left the zone before it lands.
    GameObject& zone = MakeBox("Zone", {0.0f, 3.5f}, {6.0f, 0.5f}, std::nullopt);
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactRecorder>();
    Collider2D* seen = nullptr;
    zoneLog.OnTrigger = [&](Collider2D& other) { seen = &other; };
    GameObject& floor = MakeFloor();
    auto& floorLog = floor.AddComponent<ContactRecorder>();

    // The link to the parent's body can be read before the first frame has run.
    EXPECT_EQ(strokeCollider->AttachedRigidbody(), &body);
    RunSeconds(2.0f);

    ASSERT_EQ(seen, strokeCollider);
    EXPECT_EQ(zoneLog.Lines, (Lines{"TriggerEnter:Stroke", "TriggerExit:Stroke"}));
    ASSERT_TRUE(floorLog.LastEnter);
    EXPECT_EQ(floorLog.LastEnter->Collider.Get(), strokeCollider);
    EXPECT_EQ(floorLog.LastEnter->Rigidbody.Get(), &body);
    // `GameObject` names the owner of the body, while `Collider` leads to the child; the recorder
    // builds its lines from the collider, hence "Stroke".
    EXPECT_EQ(floorLog.LastEnter->GameObject.Get(), &letter);
    // Hooks go to the collider's own object, not to the body's.
    EXPECT_EQ(strokeLog.Lines, (Lines{"TriggerEnter:Zone", "TriggerExit:Zone", "CollisionEnter:Floor"}));
    EXPECT_TRUE(letterLog.Lines.empty());
    // The body carries the child's shape: 2 m tall, resting on its lower end.
    EXPECT_NEAR(Y(letter), 1.0f, RestTolerance);
}

TEST_F(PhysicsFixture, EachColliderOfACompoundBodyReportsItsOwnContact)
{
    GameObject& floor = MakeFloor();
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    std::vector<const Collider2D*> hit;
    floorLog.OnCollision = [&](const Collision2D& c) { hit.push_back(c.Collider.Get()); };
    GameObject& bench = MakeBox("Bench", {0.0f, 3.0f}, {0.3f, 1.0f});
    // Taken before the second box is added, so this can only be the first one.
    auto& left = *bench.GetComponent<BoxCollider2D>();
    // The offsets put the two 0.3 m wide boxes 1 m to either side of the object's centre, as legs
    // with a gap between them.
    left.SetOffset({-1.0f, 0.0f});
    auto& right = bench.AddComponent<BoxCollider2D>();
    right.SetSize({0.3f, 1.0f});
    right.SetOffset({1.0f, 0.0f});

    RunSeconds(2.0f);
    // Both lines read the same because both colliders belong to the bench; only the pointers in
    // `hit` tell them apart.
    EXPECT_EQ(floorLog.Lines, (Lines{"CollisionEnter:Bench", "CollisionEnter:Bench"}));
    EXPECT_EQ(hit.size(), 2u);
    // The legs are looked up rather than compared by index, so either may be reported first.
    EXPECT_NE(std::find(hit.begin(), hit.end(), &left), hit.end());
    EXPECT_NE(std::find(hit.begin(), hit.end(), &right), hit.end());
    // Stands level on both legs.
    EXPECT_NEAR(Y(bench), 0.5f, RestTolerance);
    EXPECT_NEAR(AngleDegrees(bench), 0.0f, 1.0f);
}

} // namespace
} // namespace engine::test
