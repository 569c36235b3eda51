/*
 * Checks how transforms combine along a parent chain, how reparenting and sibling order behave,
 * and how Euler angles convert to quaternions and back. Tests create small hierarchies, set values
 * in local or world space and read them back in the other one. Expected positions follow one rule:
 * scale the local point, rotate it, then add the parent's position. The last test covers the
 * version number, which has to grow on a change anywhere up the chain, even when an object moves
 * to a parent that has changed less often.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "tests/engine/core/Recorder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine::test
{
namespace
{

// Absolute and applied to each axis separately. Single angles in degrees are compared with a
// looser 1e-3 further down.
constexpr float Tolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what = {})
{
    EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, Tolerance) << what;
}

/// The same rotation, whichever of its two quaternions q or -q is given.
void ExpectSameRotation(Quaternion a, Quaternion b)
{
    // For unit quaternions the dot product is 1 when they are equal and -1 when one is the negated
    // other. Both describe the same rotation, hence the absolute value.
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, Tolerance);
}

class TransformTest : public CoreTest
{
protected:
    Transform& Make(const std::string& name, Transform* parent = nullptr)
    {
        return GameObject::Create(name, parent).GetTransform();
    }
};

struct PlacementCase
{
    const char* Name;
    Vector3 ParentPosition;
    Vector3 ParentEuler;
    Vector3 ParentScale;
    Vector3 ChildLocal;
    Vector3 ExpectedWorld;
};

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PlacementTest : public TransformTest, public ::testing::WithParamInterface<PlacementCase>
{
};

TEST_P(PlacementTest, WorldAndLocalPositionFollowTheParent)
{
    const PlacementCase& c = GetParam();
    Transform& parent = Make("Parent");
    parent.SetPosition(c.ParentPosition);
    parent.SetEulerAngles(c.ParentEuler);
    parent.SetLocalScale(c.ParentScale);
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition(c.ChildLocal);

    ExpectNear(child.Position(), c.ExpectedWorld, "world from local");
    ExpectNear(parent.TransformPoint(c.ChildLocal), c.ExpectedWorld, "TransformPoint");
    ExpectNear(parent.InverseTransformPoint(c.ExpectedWorld), c.ChildLocal, "InverseTransformPoint");

    // Clears the local position first, so the check below passes only if SetPosition really works
    // it out again from the world position.
    child.SetLocalPosition({});
    child.SetPosition(c.ExpectedWorld);
    ExpectNear(child.LocalPosition(), c.ChildLocal, "local from world");
    // The child's own rotation and scale were left at their defaults, so its world values must
    // equal the parent's.
    ExpectSameRotation(child.Rotation(), parent.Rotation());
    ExpectNear(child.LossyScale(), c.ParentScale, "scale product");
}

// In NonUniformScaleThenRotation, (1, 1) is scaled to (2, 1), turned by 90° to (-1, 2) and moved
// by (1, 1) to (0, 3). Rotating before scaling would give (-1, 2) instead, so this row pins down
// the order.
const PlacementCase PlacementCases[] = {
    {"Translated", {10, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 0}, {11, 2, 0}},
    {"RotatedQuarterTurn", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
    {"RotatedBackwards", {0, 0, 0}, {0, 0, -90}, {1, 1, 1}, {1, 0, 0}, {0, -1, 0}},
    {"Scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
    {"RotatedScaledTranslated", {10, 0, 0}, {0, 0, 90}, {2, 2, 1}, {1, 0, 0}, {10, 2, 0}},
    {"NonUniformScaleThenRotation", {1, 1, 0}, {0, 0, 90}, {2, 1, 1}, {1, 1, 0}, {0, 3, 0}},
    {"TurnedAboutY", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, -1}},
};

INSTANTIATE_TEST_SUITE_P(Core, PlacementTest, ::testing::ValuesIn(PlacementCases),
                         [](const auto& c) { return std::string(c.param.Name); });

TEST_F(TransformTest, GrandparentChainComposes)
{
    Transform& root = Make("Root");
    root.SetPosition({1, 0, 0});
    root.SetEulerAngles({0, 0, 90});
    Transform& mid = Make("Mid", &root);
    mid.SetLocalPosition({2, 0, 0}); // world (1, 2, 0)
    mid.SetLocalEulerAngles({0, 0, 90});
    Transform& leaf = Make("Leaf", &mid);
    // The two quarter turns add up to 180°, so the local (1, 0, 0) points to world (-1, 0, 0) and
    // the leaf ends at (1 - 1, 2, 0) = (0, 2, 0).
    leaf.SetLocalPosition({1, 0, 0}); // turned 180° in the world

    ExpectNear(mid.Position(), {1, 2, 0});
    ExpectNear(leaf.Position(), {0, 2, 0});
    EXPECT_NEAR(leaf.EulerAngles().z, 180.0f, 1e-3f);
    EXPECT_EQ(&leaf.Root(), &root);
    EXPECT_TRUE(leaf.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(leaf));
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalPlacement)
{
    Transform& parent = Make("Parent");
    parent.SetPosition({1, 1, 0});
    parent.SetEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child");
    child.SetPosition({3, 4, 0});
    child.SetEulerAngles({0, 0, 30});
    Scene& scene = *child.GetGameObject().GetScene();

    // World placement is kept by default, so the local values have to change: under a parent of
    // scale 2 the local scale becomes 0.5 to leave the world scale at 1.
    child.SetParent(&parent);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(parent.GetChild(0), &child);
    ExpectNear(child.Position(), {3, 4, 0}, "world position kept");
    EXPECT_NEAR(child.EulerAngles().z, 30.0f, 1e-3f);
    ExpectNear(child.LossyScale(), {1, 1, 1}, "world scale kept");
    ExpectNear(child.LocalScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(scene.RootGameObjects().size(), 1u) << "no longer a root";

    // Back at the top level the child goes to the end of the scene's root list, and its world
    // position stays the same.
    child.SetParent(nullptr);
    ExpectNear(child.Position(), {3, 4, 0});
    EXPECT_EQ(scene.RootGameObjects().back(), &child.GetGameObject());

    child.SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world placement follows: (1, 0) is scaled to (2,
    // 0), turned to (0, 2) and moved by (1, 1) to (1, 3).
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {1, 0, 0}, "local placement kept");
    ExpectNear(child.Position(), {1, 3, 0});
}

TEST_F(TransformTest, SetParentRefusesCycles)
{
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    // B is already a child of A, so this would close a loop, and the next call would make A its
    // own parent. Both must leave the hierarchy as it was.
    a.SetParent(&b);
    a.SetParent(&a);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST_F(TransformTest, SiblingOrderAndChildLookup)
{
    Transform& parent = Make("Parent");
    Transform& a = Make("a", &parent);
    Transform& b = Make("b", &parent);
    Transform& c = Make("c", &parent);
    auto order = [&parent]
    {
        std::string names;
        for (int i = 0; i < parent.ChildCount(); ++i)
        {
            names += parent.GetChild(i)->GetGameObject().Name();
        }
        return names;
    };
    EXPECT_EQ(order(), "abc");
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    c.SetAsFirstSibling();
    EXPECT_EQ(order(), "cab");
    c.SetAsLastSibling();
    EXPECT_EQ(order(), "abc");
    // The index is the position after the move: "abc" becomes "bac". An index past the end, such
    // as 99 below, is clamped to the last place and gives "bca".
    a.SetSiblingIndex(1);
    EXPECT_EQ(order(), "bac");
    a.SetSiblingIndex(99);
    EXPECT_EQ(order(), "bca");
    EXPECT_EQ(a.GetSiblingIndex(), 2);

    EXPECT_EQ(parent.Find("c"), &c);
    EXPECT_EQ(parent.Find("missing"), nullptr);
    EXPECT_EQ(parent.GetChild(0), &b);
    EXPECT_EQ(parent.GetChild(-1), nullptr);
    EXPECT_EQ(parent.GetChild(3), nullptr);

    Transform& other = Make("Other");
    // Parent was created first and is root 0, so Other is root 1 until it is moved to the front
    // and pushes Parent back.
    EXPECT_EQ(other.GetSiblingIndex(), 1) << "roots are ordered in their scene";
    other.SetAsFirstSibling();
    EXPECT_EQ(other.GetSiblingIndex(), 0);
    EXPECT_EQ(parent.GetSiblingIndex(), 1);
}

class EulerTest : public ::testing::TestWithParam<Vector3>
{
};

/// "X30Y0Zminus90" for the angles (30, 0, -90).
std::string EulerName(Vector3 degrees)
{
    // GoogleTest allows only letters, digits and underscores in these names, so the sign is
    // spelled out. Fractions are cut off, which means that angles differing only after the decimal
    // point would get the same name.
    auto part = [](const char* axis, float d)
    { return axis + std::string(d < 0 ? "minus" : "") + std::to_string(static_cast<int>(std::fabs(d))); };
    return part("X", degrees.x) + part("Y", degrees.y) + part("Z", degrees.z);
}

TEST_P(EulerTest, RoundTripsThroughAQuaternion)
{
    Vector3 degrees = GetParam();
    Quaternion q = Quaternion::Euler(degrees);
    Vector3 back = q.EulerAngles();
    // Maps an angle into [0, 360): -30 becomes 330 after adding 360, while 30 becomes 390 and the
    // outer fmod brings it back to 30.
    auto wrap = [](float d) { return std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f); };
    for (float component : {back.x, back.y, back.z})
    {
        EXPECT_GE(component, 0.0f);
        EXPECT_LT(component, 360.0f);
    }
    ExpectNear(back, {wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)});
    ExpectSameRotation(Quaternion::Euler(back), q);
}

// The X angles stay within 90° of zero. Beyond that a rotation has a second set of angles, as
// (100, 0, 0) equals (80, 180, 180), and a comparison by component would fail for a correct
// result.
INSTANTIATE_TEST_SUITE_P(Core, EulerTest,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{0, 0, 90}, Vector3{0, 0, 270}, Vector3{0, 0, -90},
                                           Vector3{0, 0, 179}, Vector3{30, 0, 0}, Vector3{-30, 0, 0}, Vector3{0, 45, 0},
                                           Vector3{10, 20, 30}, Vector3{350, 10, 200}, Vector3{80, 300, 15}),
                         [](const auto& p) { return EulerName(p.param); });

TEST(QuaternionTest, EulerAppliesZThenXThenY)
{
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0}, "counter-clockwise on the game plane");
    // Turning about z first takes (1, 0, 0) to (0, 1, 0), and x then takes it to (0, 0, 1). In the
    // other order x would leave the vector alone and the result would be (0, 1, 0).
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3{1, 0, 0}, {0, 0, 1}, "z first, then x");
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3{1, 0, 0}, {0, 1, 0}, "z first, then y");
    ExpectNear(Quaternion::Euler(0, 0, 90).Inverse() * Vector3{0, 1, 0}, {1, 0, 0});
}

// Other layers keep the last version they saw and compare; a value must never come back.
TEST_F(TransformTest, VersionGrowsWheneverItOrAnAncestorMoves)
{
    // Moved more often than the quiet parent on purpose: a version merely summed from the
    // ancestors' change counts could drop when the child changes parents.
    Transform& busyParent = Make("Busy");
    for (int i = 0; i < 5; ++i)
    {
        busyParent.SetLocalPosition({static_cast<float>(i), 0, 0});
    }
    Transform& quietParent = Make("Quiet");
    quietParent.SetLocalPosition({0, 1, 0});
    quietParent.SetLocalPosition({0, 2, 0});
    Transform& child = Make("Child", &busyParent);
    Transform& grandchild = Make("Grandchild", &child);

    std::uint64_t last = grandchild.Version();
    // Compares with the latest value seen and then replaces it, so the steps must form one rising
    // sequence and no earlier version can return unnoticed.
    auto expectGrown = [&last, &grandchild](const char* what)
    {
        std::uint64_t now = grandchild.Version();
        EXPECT_GT(now, last) << what;
        last = now;
    };
    EXPECT_EQ(grandchild.Version(), last) << "reading does not change it";
    grandchild.SetLocalScale({2, 2, 2});
    expectGrown("own scale");
    busyParent.SetEulerAngles({0, 0, 10});
    expectGrown("grandparent rotation");
    child.SetParent(&quietParent);
    expectGrown("moved under a parent that moved less");
    child.SetParent(&busyParent, false);
    expectGrown("moved back");
    child.SetParent(nullptr, false);
    expectGrown("made a root");
    quietParent.SetLocalPosition({0, 3, 0});
    EXPECT_EQ(grandchild.Version(), last) << "a former parent no longer counts";
}

} // namespace
} // namespace engine::test
