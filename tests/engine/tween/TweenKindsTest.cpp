/*
 * Runs each kind of transform and setter tween against a live runtime and checks the values it
 * writes on the way and at the end. The table-driven part prepares a start value, makes the tween,
 * forces linear easing and reads the result after half a second and after a full one. Lambdas in
 * the table hide which property is tweened, so one test body serves all the kinds. The separate
 * tests cover what the table leaves out: the default ease, tweens that share a transform, a moving
 * parent, delays and relative ends.
 */
#include "TweenFixture.h"
#include "engine/core/Mathf.h"
#include "engine/tween/Tweens.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine::test
{
namespace
{

// A value held outside any transform, written through a setter (as a UI anchored position is).
struct Holder : Object
{
    Holder() : Object("Holder") {}
    Vector2 Anchored;
    float Alpha = 0.0f;
};

// One kind of tween, run linearly over 1 s from a prepared start: the value read halfway
// and at the end.
struct KindCase
{
    const char* Name;
    // Called before Make, so the tween starts from the value set here. An empty lambda keeps the
    // defaults.
    std::function<void(Transform& t, Holder& h)> Prepare;
    std::function<Tween(Transform& t, Holder& h)> Make;
    // Packs the tweened value into a Vector3 for one common comparison. Single numbers go into x
    // with y and z at 0; axis cases return all three, so a disturbed axis shows up.
    std::function<Vector3(const Transform& t, const Holder& h)> Read;
    Vector3 Half;
    Vector3 End;
};

// Lets gtest print the case name, as the lambdas have no readable form.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The z angle signed in (-180, 180], so that 350 and -10 read alike.
float SignedZ(const Transform& t)
{
    return Mathf::DeltaAngle(0.0f, t.EulerAngles().z);
}

// Takes WithParamInterface rather than TestWithParam, because TweenFixture already derives from
// Test and a second Test base would be ambiguous.
class TweenKindTest : public TweenFixture, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(TweenKindTest, ReachesHalfwayAndTheEnd)
{
    const KindCase& c = GetParam();
    // The parent's offset keeps world and local values apart: the target at world (0, 0, 0) has
    // the local position (-10, -20, 0). A tween that mixed up the two spaces would miss its
    // values.
    Transform& parent = MakeTransform("Parent", {10, 20, 0});
    Transform& t = MakeTransform("Target", {0, 0, 0}, &parent);
    Holder holder;
    c.Prepare(t, holder);
    // Linear easing makes the halfway value the plain mean of start and end. It replaces the
    // default curve, which would already be at 0.75 there.
    Tween tween = c.Make(t, holder).SetEase(Ease::Linear);
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(c.Read(t, holder), c.Half)) << "halfway";
    EXPECT_TRUE(tween.IsPlaying());
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(c.Read(t, holder), c.End)) << "at the end";
    // A finished tween has to drop out by itself in the frame that reaches its end.
    EXPECT_FALSE(tween.IsActive());
}

class TransformTweenTest : public TweenFixture
{
};

const Vector3 Zero{};

// Half is always the mean of the prepared start and End, so changing a start value means changing
// Half with it.
std::vector<KindCase> KindCases()
{
    return {KindCase{"WorldPosition",
                     [](Transform& t, Holder&) {
                         t.SetPosition({0, 0, 0});
                     },
                     [](Transform& t, Holder&) {
                         return Tweens::Move(t, {2, 4, 6}, 1);
                     },
                     [](const Transform& t, const Holder&) { return t.Position(); },
                     {1, 2, 3},
                     {2, 4, 6}},
            // One world axis moves; the others keep their values.
            KindCase{"WorldX",
                     [](Transform& t, Holder&) {
                         t.SetPosition({0, 5, 7});
                     },
                     [](Transform& t, Holder&) { return Tweens::MoveX(t, 4, 1); },
                     [](const Transform& t, const Holder&) { return t.Position(); },
                     {2, 5, 7},
                     {4, 5, 7}},
            KindCase{"WorldY",
                     [](Transform& t, Holder&) {
                         // From 30 down to 0 passes 15 halfway; x = 3 and z = 1 must come through
                         // unchanged.
                         t.SetPosition({3, 30, 1});
                     },
                     [](Transform& t, Holder&) { return Tweens::MoveY(t, 0, 1); },
                     [](const Transform& t, const Holder&) { return t.Position(); },
                     {3, 15, 1},
                     {3, 0, 1}},
            KindCase{"WorldZ",
                     [](Transform& t, Holder&) {
                         t.SetPosition({1, 1, 0});
                     },
                     [](Transform& t, Holder&) { return Tweens::MoveZ(t, -2, 1); },
                     [](const Transform& t, const Holder&) { return t.Position(); },
                     {1, 1, -1},
                     {1, 1, -2}},
            KindCase{"LocalPosition",
                     [](Transform& t, Holder&) {
                         // Local zero is world (10, 20, 0) under this parent, so a tween writing
                         // world positions would fail here.
                         t.SetLocalPosition({0, 0, 0});
                     },
                     [](Transform& t, Holder&) {
                         return Tweens::LocalMove(t, {-2, 2, 0}, 1);
                     },
                     [](const Transform& t, const Holder&) { return t.LocalPosition(); },
                     {-1, 1, 0},
                     {-2, 2, 0}},
            KindCase{"LocalX",
                     [](Transform& t, Holder&) {
                         // Local x runs from 1 to 31, with (1 + 31) / 2 = 16 halfway.
                         t.SetLocalPosition({1, 2, 3});
                     },
                     [](Transform& t, Holder&) { return Tweens::LocalMoveX(t, 31, 1); },
                     [](const Transform& t, const Holder&) { return t.LocalPosition(); },
                     {16, 2, 3},
                     {31, 2, 3}},
            KindCase{"LocalY",
                     [](Transform& t, Holder&) {
                         t.SetLocalPosition({1, 2, 3});
                     },
                     [](Transform& t, Holder&) { return Tweens::LocalMoveY(t, 0, 1); },
                     [](const Transform& t, const Holder&) { return t.LocalPosition(); },
                     {1, 1, 3},
                     {1, 0, 3}},
            KindCase{"LocalZ",
                     [](Transform& t, Holder&) {
                         t.SetLocalPosition({1, 2, 3});
                     },
                     [](Transform& t, Holder&) { return Tweens::LocalMoveZ(t, 5, 1); },
                     [](const Transform& t, const Holder&) { return t.LocalPosition(); },
                     {1, 2, 4},
                     {1, 2, 5}},
            KindCase{"UniformScale",
                     [](Transform&, Holder&) {},
                     [](Transform& t, Holder&) { return Tweens::Scale(t, 0, 1); },
                     [](const Transform& t, const Holder&) { return t.LocalScale(); },
                     {0.5f, 0.5f, 0.5f},
                     Zero},
            KindCase{"Scale",
                     [](Transform& t, Holder&) {
                         // Each component has its own range: x goes 1 to 3, y goes 1 to 2, and z
                         // starts at its end value and must stay at 2.
                         t.SetLocalScale({1, 1, 2});
                     },
                     [](Transform& t, Holder&) {
                         return Tweens::Scale(t, {3, 2, 2}, 1);
                     },
                     [](const Transform& t, const Holder&) { return t.LocalScale(); },
                     {2, 1.5f, 2},
                     {3, 2, 2}},
            // 350 to 10 goes +20 through 0, not -340 through 180.
            KindCase{"RotationShortestWay",
                     [](Transform& t, Holder&) {
                         t.SetEulerAngles({0, 0, 350});
                     },
                     [](Transform& t, Holder&) {
                         return Tweens::Rotate(t, {0, 0, 10}, 1);
                     },
                     [](const Transform& t, const Holder&) {
                         // Halfway the angle sits on the seam between 360 and 0. The signed
                         // reading stays near 0 on either side of it, where a raw angle could jump
                         // to almost 360.
                         return Vector3{SignedZ(t), 0, 0};
                     },
                     {0, 0, 0},
                     {10, 0, 0}},
            KindCase{"RotationQuarterTurnClockwise",
                     [](Transform& t, Holder&) {
                         t.SetEulerAngles({0, 0, 30});
                     },
                     [](Transform& t, Holder&) {
                         // The end is -60, a turn of -90 from 30, with -15 halfway. SignedZ reads
                         // these as -15 and -60 even if the transform reports 345 and 300.
                         return Tweens::Rotate(t, {0, 0, 30 - 90}, 1);
                     },
                     [](const Transform& t, const Holder&) {
                         return Vector3{SignedZ(t), 0, 0};
                     },
                     {-15, 0, 0},
                     {-60, 0, 0}},
            KindCase{"AnchoredPosition",
                     [](Transform&, Holder& h) {
                         // The two axes run in opposite directions: x from 100 to 0 and y from -50
                         // to 50, which gives (50, 0) halfway.
                         h.Anchored = {100, -50};
                     },
                     [](Transform&, Holder& h)
                     {
                         // The tween reads and writes only through these two lambdas. They hold h
                         // by reference, so the holder has to live as long as the tween runs; in
                         // the test the tween ends before the holder goes out of scope.
                         return Tweens::AnchorPos(
                             h, [&h] { return h.Anchored; }, [&h](Vector2 v) { h.Anchored = v; }, {0, 50}, 1);
                     },
                     [](const Transform&, const Holder& h) { return Vector3{h.Anchored}; },
                     {50, 0, 0},
                     {0, 50, 0}},
            KindCase{"FloatThroughSetter",
                     [](Transform&, Holder& h) { h.Alpha = 1; },
                     [](Transform&, Holder& h)
                     {
                         return Tweens::To(
                             h, [&h] { return h.Alpha; }, [&h](float v) { h.Alpha = v; }, 0.0f, 1);
                     },
                     [](const Transform&, const Holder& h) {
                         return Vector3{h.Alpha, 0, 0};
                     },
                     {0.5f, 0, 0},
                     Zero}};
}

// Names become test suffixes, so two cases must not share one, and only letters, digits and
// underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenKindTest, ::testing::ValuesIn(KindCases()),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST_F(TransformTweenTest, DefaultEaseIsOutQuad)
{
    Transform& t = MakeTransform("Target");
    Tweens::MoveX(t, 4, 1);
    RunSeconds(0.5f);
    // OutQuad at half is 1 - 0.5 * 0.5 = 0.75, so x is 3 where linear easing would give 2.
    EXPECT_NEAR(t.Position().x, 4 * 0.75f, Tolerance);
}

TEST_F(TransformTweenTest, AxisTweensOnOneTransformKeepEachOthersAxes)
{
    Transform& t = MakeTransform("Target", {0, 0, 0});
    Tweens::MoveX(t, 2, 1).SetEase(Ease::Linear);
    // Half as long as the x tween, so y has already ended while x is still moving. The final check
    // proves that x goes on without changing the finished y.
    Tweens::MoveY(t, -2, 0.5f).SetEase(Ease::Linear);
    RunSeconds(0.25f);
    EXPECT_TRUE(Near(t.Position(), {0.5f, -1, 0}));
    RunSeconds(0.75f);
    EXPECT_TRUE(Near(t.Position(), {2, -2, 0}));
}

TEST_F(TransformTweenTest, WorldAxisTweenOfAChildFollowsItsMovingParent)
{
    Transform& parent = MakeTransform("Parent", {0, 0, 0});
    Transform& child = MakeTransform("Child", {0, 0, 0}, &parent);
    Tweens::MoveY(parent, 1, 1).SetEase(Ease::Linear);
    // Only the child's world x is tweened; its y comes from the parent. Halfway that gives x = 1.5
    // and y = 0.5, so writing back a world position stored at the start would hold y at 0 and
    // fail.
    Tweens::MoveX(child, 3, 1).SetEase(Ease::Linear);
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(child.Position(), {1.5f, 0.5f, 0}));
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(child.Position(), {3, 1, 0}));
}

// The start value is the target's value when the tween starts, not when it was made.
TEST_F(TransformTweenTest, StartValuesAreTakenAfterTheDelay)
{
    Transform& t = MakeTransform("Target", {0, 0, 0});
    Tweens::MoveX(t, 1, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    RunSeconds(0.25f);
    EXPECT_EQ(t.Position().x, 0.0f);
    // Moves the target in the middle of the delay, so 10 and not 0 must become the start value.
    t.SetPosition({10, 0, 0});
    RunSeconds(0.25f);
    // The delay ends just here: the tween has taken its start but not moved yet. Half a second
    // later it is midway from 10 to 1, at 5.5.
    EXPECT_NEAR(t.Position().x, 10.0f, Tolerance);
    RunSeconds(0.5f);
    EXPECT_NEAR(t.Position().x, 5.5f, Tolerance);
    RunSeconds(0.5f);
    EXPECT_NEAR(t.Position().x, 1.0f, Tolerance);
}

TEST_F(TransformTweenTest, RelativeEndCountsFromTheStart)
{
    Transform& t = MakeTransform("Target", {3, 0, 0});
    // No ease is set, because x is checked only at the end, where the curve makes no difference: 3
    // + 1 = 4.
    Tweens::MoveX(t, 1, 1).SetRelative();
    Transform& r = MakeTransform("Turned");
    r.SetEulerAngles({0, 0, 10});
    // A relative rotation turns by the amount given, the full way.
    Tweens::Rotate(r, {0, 0, 270}, 1).SetRelative().SetEase(Ease::Linear);
    RunSeconds(0.5f);
    // 10 + 270 / 2 = 145. An absolute end of 270 would go the short way instead, by -100.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, r.EulerAngles().z), 145.0f, 1e-3f);
    RunSeconds(0.5f);
    EXPECT_NEAR(t.Position().x, 4.0f, Tolerance);
    // The full turn ends at 10 + 270 = 280, which reads as -80 when signed.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, r.EulerAngles().z), -80.0f, 1e-3f);
}

} // namespace
} // namespace engine::test
