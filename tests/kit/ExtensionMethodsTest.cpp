/*
 * Checks helpers that change transforms, rearrange children, find components, and order, reverse,
 * shuffle or draw from lists. Pure functions and orderings are driven by tables of cases, whose
 * rows CaseName turns into test names. The scene tests build small hierarchies with Make, which
 * places objects in world space even under a parent, and run a frame where an effect waits for its
 * end. The random tests seed the generator first, so their counts repeat from run to run.
 */
#include "kit/utils/ExtensionMethods.h"

#include "engine/core/Random.h"
#include "tests/kit/KitFixture.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace kit::test
{
namespace
{
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// An empty optional means that the component is kept. This differs from zero, which is a value to
// write: the XAndZ row sets z to 0 and keeps y at 2.
struct AxisCase
{
    const char* name;
    std::optional<float> x, y, z;
    Vector3 expected;
};

class GetAxisPosition : public ::testing::TestWithParam<AxisCase>
{
};

TEST_P(GetAxisPosition, ReplacesOnlyTheGivenComponents)
{
    const AxisCase& c = GetParam();
    EXPECT_TRUE(Near(ExtensionMethods::GetAxisPosition({1.0f, 2.0f, 3.0f}, c.x, c.y, c.z), c.expected));
}

// A new row needs a name of its own, since the names tell the generated tests apart.
INSTANTIATE_TEST_SUITE_P(ExtensionMethods, GetAxisPosition,
                         ::testing::Values(AxisCase{"NoneGiven", {}, {}, {}, {1.0f, 2.0f, 3.0f}},
                                           AxisCase{"OnlyY", {}, 7.0f, {}, {1.0f, 7.0f, 3.0f}},
                                           AxisCase{"XAndZ", -1.0f, {}, 0.0f, {-1.0f, 2.0f, 0.0f}},
                                           AxisCase{"AllThree", 4.0f, 5.0f, 6.0f, {4.0f, 5.0f, 6.0f}}),
                         CaseName{});

struct DirectionCase
{
    const char* name;
    Vector3 source, target, expected;
};

// KitFixture already is a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class GetDirectionBetween : public KitFixture, public ::testing::WithParamInterface<DirectionCase>
{
};

TEST_P(GetDirectionBetween, IsTheUnitVectorOrZeroWhenTooClose)
{
    const DirectionCase& c = GetParam();
    // The source hangs under a moved parent: the direction is between world positions.
    GameObject& parent = Make("Parent", {10.0f, 0.0f, 0.0f});
    // The source's local position is its world position less 10 in x. In the first row, reading
    // local values would give the offset (13, 4, 0) in place of (3, 4, 0).
    GameObject& source = Make("Source", c.source, &parent.GetTransform());
    GameObject& target = Make("Target", c.target);
    EXPECT_TRUE(Near(ExtensionMethods::GetDirectionBetween(source.GetTransform(), target.GetTransform()), c.expected));
}

// In the first row the offset (3, 4, 0) has length 5, which gives (0.6, 0.8, 0). The last two rows
// bracket the cut-off: a distance of 0.000005 counts as none and gives zero, while 0.00002 still
// gives a vector of full length.
INSTANTIATE_TEST_SUITE_P(ExtensionMethods, GetDirectionBetween,
                         ::testing::Values(DirectionCase{"ThreeFourFive", {0, 0, 0}, {3, 4, 0}, {0.6f, 0.8f, 0}},
                                           DirectionCase{"AlongZ", {1, 1, 1}, {1, 1, -4}, {0, 0, -1}},
                                           DirectionCase{"ZeroDistance", {2, 2, 2}, {2, 2, 2}, {0, 0, 0}},
                                           DirectionCase{"BelowTheThreshold", {0, 0, 0}, {0.000005f, 0, 0}, {0, 0, 0}},
                                           DirectionCase{
                                               "JustAboveTheThreshold", {0, 0, 0}, {0, 0.00002f, 0}, {0, 1, 0}}),
                         CaseName{});

class ExtensionMethodsScene : public KitFixture
{
};

TEST_F(ExtensionMethodsScene, AxisChangesWorkOnTheWorldPosition)
{
    GameObject& parent = Make("Parent", {1.0f, 1.0f, 1.0f});
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    GameObject& child = Make("Child", {3.0f, 4.0f, 5.0f}, &parent.GetTransform());
    // The parent's offset and scale make the two spaces differ: writing -2 to the local z would
    // put the child at world z 1 + 2 x -2 = -3.
    ExtensionMethods::ChangeAxisPos(child.GetTransform(), {}, {}, -2.0f);
    EXPECT_TRUE(Near(child.GetTransform().Position(), {3.0f, 4.0f, -2.0f}));
    // Puts y at zero and leaves x and the z just written as they are.
    ExtensionMethods::ChangeAxisPosFlat(child.GetTransform());
    EXPECT_TRUE(Near(child.GetTransform().Position(), {3.0f, 0.0f, -2.0f}));
}

TEST_F(ExtensionMethodsScene, ResetTransformationClearsWorldPlacementAndLocalScale)
{
    GameObject& parent = Make("Parent", {5.0f, -1.0f, 2.0f});
    parent.GetTransform().SetEulerAngles({0.0f, 40.0f, 30.0f});
    parent.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
    Transform& child = Make("Child", {1.0f, 2.0f, 3.0f}, &parent.GetTransform()).GetTransform();
    child.SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    child.SetLocalScale({0.5f, 2.0f, 4.0f});

    // Position and rotation are reset in world space. Resetting the local values would leave the
    // child at the parent's place, (5, -1, 2), and turned with it.
    ExtensionMethods::ResetTransformation(child);
    EXPECT_TRUE(Near(child.Position(), {0.0f, 0.0f, 0.0f}));
    // Compared through the axes it turns, because a quaternion and its negative are the same
    // rotation. Two fixed axes also settle the third.
    Quaternion rotation = child.Rotation();
    EXPECT_TRUE(Near(rotation * Vector3{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(rotation * Vector3{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}));
    // Scale is the exception and is reset locally, so the child still takes on the parent's scale
    // of 3.
    EXPECT_EQ(child.LocalScale(), Vector3::One());
}

TEST_F(ExtensionMethodsScene, SpawnAndSetParentKeepsTheWorldPlacementUnderTheParent)
{
    GameObject& original = GameObject::Create("Original");
    GameObject& parent = Make("Parent", {10.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    Transform& unused = Make("Unused").GetTransform();

    // The position is a world position. Taken as local under this parent it would end up at (10 +
    // 2 x 1, 2 x 2, 2 x 3) = (12, 4, 6).
    ExtensionMethods::SpawnAndSetParent(unused, parent.GetTransform(), original, {1.0f, 2.0f, 3.0f},
                                        Quaternion::Euler(0.0f, 0.0f, 90.0f));
    ASSERT_EQ(parent.GetTransform().ChildCount(), 1);
    Transform& copy = *parent.GetTransform().GetChild(0);
    EXPECT_EQ(copy.GetGameObject().Name(), "Original(Clone)");
    EXPECT_TRUE(Near(copy.Position(), {1.0f, 2.0f, 3.0f}));
    EXPECT_NEAR(copy.EulerAngles().z, 90.0f, 1e-3f);
    // The copy goes under the second argument; the first gains no child.
    EXPECT_EQ(unused.ChildCount(), 0);
}

TEST_F(ExtensionMethodsScene, DestroyChildrenTakesEffectAtTheEndOfTheFrame)
{
    GameObject& parent = Make("Parent");
    for (const char* name : {"A", "B", "C"})
    {
        Make(name, {}, &parent.GetTransform());
    }
    ExtensionMethods::DestroyChildren(parent.GetTransform());
    // The children are marked at once but stay in the child list, so code that runs later in the
    // same frame still meets them and can tell by this flag.
    for (int i = 0; i < parent.GetTransform().ChildCount(); ++i)
    {
        EXPECT_TRUE(parent.GetTransform().GetChild(i)->GetGameObject().IsDestroying());
    }
    EXPECT_EQ(parent.GetTransform().ChildCount(), 3) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    EXPECT_FALSE(parent.IsDestroying());

    ExtensionMethods::DestroyChildren(parent.GetTransform()); // no children: nothing happens
    Frames(1);
    EXPECT_FALSE(parent.IsDestroying());
}

/// Records the order of its OnDestroy calls.
class DestroyOrder : public engine::Component
{
public:
    // Points to a list owned by the test. It must be set before the object is destroyed, since
    // OnDestroy uses it unchecked, and the test must run the destroying frame while the list still
    // exists.
    std::vector<std::string>* Order = nullptr;

protected:
    void OnDestroy() override { Order->push_back(GetGameObject().Name()); }
};

TEST_F(ExtensionMethodsScene, DestroyChildrenDestroysInReverseChildOrder)
{
    std::vector<std::string> order;
    GameObject& parent = Make("Parent");
    for (const char* name : {"A", "B", "C"})
    {
        Make(name, {}, &parent.GetTransform()).AddComponent<DestroyOrder>().Order = &order;
    }
    ExtensionMethods::DestroyChildren(parent.GetTransform());
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(ExtensionMethodsScene, MoveChildrenMovesEveryChildInOrderKeepingWorldPlacement)
{
    GameObject& from = Make("From", {5.0f, 0.0f, 0.0f});
    GameObject& to = Make("To", {-5.0f, 1.0f, 0.0f});
    // The scale makes a kept local position visible: a child at local (-4, 2, 3) under From would
    // land at x -5 + 2 x -4 = -13 here, not at 1.
    to.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    // Several children are needed because the list shrinks as they leave. A plain forward walk by
    // index would move A, then C, and leave B and D behind.
    for (const char* name : {"A", "B", "C", "D"})
    {
        Make(name, {1.0f, 2.0f, 3.0f}, &from.GetTransform());
    }
    ExtensionMethods::MoveChildren(from, to);
    EXPECT_EQ(from.GetTransform().ChildCount(), 0);
    ASSERT_EQ(to.GetTransform().ChildCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        Transform& child = *to.GetTransform().GetChild(i);
        EXPECT_EQ(child.GetGameObject().Name(), std::string(1, static_cast<char>('A' + i)));
        EXPECT_TRUE(Near(child.Position(), {1.0f, 2.0f, 3.0f}));
    }
}

// Carries no data, as only its presence on an object matters.
class Marker : public engine::Component
{
};

TEST_F(ExtensionMethodsScene, GetOrAddComponentAddsOnceThenFinds)
{
    GameObject& go = Make("Holder");
    EXPECT_FALSE(ExtensionMethods::HasComponent<Marker>(go));
    Marker& added = ExtensionMethods::GetOrAddComponent<Marker>(go);
    EXPECT_TRUE(ExtensionMethods::HasComponent<Marker>(go));
    // The same address shows that the existing component was returned, and the count below shows
    // that no second one was added.
    EXPECT_EQ(&ExtensionMethods::GetOrAddComponent<Marker>(go), &added);
    std::vector<Marker*> all;
    go.GetComponents(all);
    EXPECT_EQ(all.size(), 1u);
}

// The expected values are indices into positions, listed from nearest to farthest.
struct OrderCase
{
    const char* name;
    std::vector<Vector3> positions; // named "0", "1", ... in this order
    std::vector<int> expected;
};

class OrderByDistance : public KitFixture, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(OrderByDistance, SortsByDistanceKeepingTheInputOrderOfTies)
{
    const OrderCase& c = GetParam();
    GameObject& centre = Make("Centre", {1.0f, 1.0f, 1.0f});
    std::vector<Transform*> list;
    for (std::size_t i = 0; i < c.positions.size(); ++i)
    {
        // The name records the input index, which lets the sorted transforms be turned back into
        // numbers below.
        list.push_back(&Make(std::to_string(i), c.positions[i]).GetTransform());
    }
    std::vector<Transform*> input = list;
    std::vector<Transform*> ordered = ExtensionMethods::OrderByDistance(list, centre.GetTransform());
    std::vector<int> names;
    for (Transform* t : ordered)
    {
        names.push_back(std::stoi(t->GetGameObject().Name()));
    }
    EXPECT_EQ(names, c.expected);
    EXPECT_EQ(list, input) << "the input list is left as it was";
}

// Distances are from the centre (1, 1, 1). NearestFirst has 8, 1 and 4, hence 1, 2, 0.
// TiesAmongOthers has 3, 0, 3, 3 and 0.5: objects 1 and 4 come first, and the three at distance 3
// follow in input order as 0, 2, 3.
INSTANTIATE_TEST_SUITE_P(ExtensionMethods, OrderByDistance,
                         ::testing::Values(OrderCase{"Empty", {}, {}},
                                           OrderCase{"NearestFirst", {{9, 1, 1}, {1, 1, 2}, {1, 5, 1}}, {1, 2, 0}},
                                           OrderCase{"TwoAtTheSameDistance", {{3, 1, 1}, {-1, 1, 1}}, {0, 1}},
                                           OrderCase{"TiesAmongOthers",
                                                     {{1, 1, 4}, {1, 1, 1}, {4, 1, 1}, {1, -2, 1}, {1, 1, 1.5f}},
                                                     {1, 4, 0, 2, 3}}),
                         CaseName{});

struct ReverseCase
{
    const char* name;
    std::vector<int> input, expected;
};

class GetReversedListMembers : public ::testing::TestWithParam<ReverseCase>
{
};

TEST_P(GetReversedListMembers, GivesANewReversedList)
{
    const ReverseCase& c = GetParam();
    // A separate, modifiable copy, so a reversal done in place would show up in the second check.
    std::vector<int> input = c.input;
    EXPECT_EQ(ExtensionMethods::GetReversedListMembers(input), c.expected);
    EXPECT_EQ(input, c.input);
}

INSTANTIATE_TEST_SUITE_P(ExtensionMethods, GetReversedListMembers,
                         ::testing::Values(ReverseCase{"Empty", {}, {}}, ReverseCase{"One", {7}, {7}},
                                           ReverseCase{"Several", {1, 2, 3, 4}, {4, 3, 2, 1}}),
                         CaseName{});

class RandomLists : public ::testing::Test
{
protected:
    // A fixed seed gives the same draws on each run, so the tolerance checks below cannot pass one
    // time and fail the next.
    void SetUp() override { engine::Random::Seed(20261224); }
};

TEST_F(RandomLists, ShuffleListGivesEveryOrderOfThreeAboutEqually)
{
    // A shuffle that drew j from the whole list, or stopped early, favours some orders.
    constexpr int Rounds = 6000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < Rounds; ++i)
    {
        std::vector<int> list{1, 2, 3};
        ExtensionMethods::ShuffleList(list);
        ++seen[list];
    }
    // Three members have 3 x 2 x 1 = 6 orders. This comes before the loop because an order that
    // never occurred has no entry to be counted there.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen)
    {
        // Each order is expected 1000 times with a standard deviation of about 29, so the
        // tolerance of 120 is roughly four deviations.
        EXPECT_NEAR(count, Rounds / 6, 120) << order[0] << order[1] << order[2];
    }
}

TEST_F(RandomLists, ShuffleListOfTwoGivesEitherOrderWithEqualChance)
{
    int swapped = 0;
    for (int i = 0; i < 2000; ++i)
    {
        std::vector<std::string> list{"a", "b"};
        ExtensionMethods::ShuffleList(list);
        swapped += list[0] == "b" ? 1 : 0;
    }
    // For 2000 even chances the standard deviation is about 22, so 90 is again about four. A
    // shuffle that always or never swapped would give 2000 or 0.
    EXPECT_NEAR(swapped, 1000, 90);
}

TEST_F(RandomLists, ShuffleListLeavesShortListsAlone)
{
    std::vector<int> empty;
    ExtensionMethods::ShuffleList(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{42};
    ExtensionMethods::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST_F(RandomLists, GetRandomItemFromListReachesEveryMemberAndFailsOnEmpty)
{
    std::vector<int> list{10, 20, 30, 40};
    std::map<int, int> seen;
    // With 400 draws from four members, the chance of missing one is negligible unless an index,
    // such as the last, is out of reach.
    for (int i = 0; i < 400; ++i)
    {
        ++seen[ExtensionMethods::GetRandomItemFromList(list)];
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_THROW(ExtensionMethods::GetRandomItemFromList(std::vector<int>{}), std::out_of_range);
}

TEST_F(RandomLists, RemoveRandomTakesOneMemberOutAndKeepsTheOthersInOrder)
{
    std::vector<int> list{1, 2, 3, 4, 5};
    int removed = ExtensionMethods::RemoveRandom(list);
    ASSERT_EQ(list.size(), 4u);
    std::vector<int> expected;
    // Rebuilds the list from the returned value, which identifies the member because the values
    // are distinct. Filling the gap with the last member would fail here: removing 2 would give 1,
    // 5, 3, 4.
    for (int i = 1; i <= 5; ++i)
    {
        if (i != removed)
        {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(list, expected);
    // Draining the list also covers the removal from a list of one and leaves the empty list for
    // the check below.
    while (!list.empty())
    {
        ExtensionMethods::RemoveRandom(list);
    }
    // Caught by hand because the message is checked as well as the type.
    try
    {
        ExtensionMethods::RemoveRandom(list);
        FAIL() << "an empty list has nothing to remove";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
    }
}

} // namespace
} // namespace kit::test
