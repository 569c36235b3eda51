/*
 * Checks a pool that makes its objects from a template, hands out the last returned one first and
 * takes an object back as soon as it stops being active. The pull and push callbacks write to the
 * fixture's _calls, so the tests can compare both the order of events and the object's state at
 * each event. Most tests follow the same path: make a pool, pull, give back by deactivating, pull
 * again. PooledCount tells how many objects are idle, and CreatedCount tells whether a pull reused
 * one or had to make one.
 */
#include "kit/pool/ObjectPoolVesk.h"

#include "engine/core/Quaternion.h"
#include "kit/pool/PoolObject.h"
#include "tests/kit/KitFixture.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace kit::test
{
namespace
{
using engine::GameObject;
using engine::Vector3;
using Pool = ObjectPoolVesk<PoolObject>;

/// A template object (kept inactive, as a template's root would be) and the callbacks' record.
class TypedPool : public KitFixture
{
protected:
    // The height of 9 marks an object that has not been placed yet: a copy starts at the
    // template's position, so a callback that reports y 9 ran before the pull moved it.
    TypedPool() : _original(Make("Cube", {0.0f, 9.0f, 0.0f}))
    {
        _original.AddComponent<PoolObject>();
        _original.SetActive(false);
    }

    // Both callbacks capture the fixture, whose record outlives the pool because each test holds
    // the pool in a local variable.
    std::unique_ptr<Pool> MakePool(int numToSpawn)
    {
        return std::make_unique<Pool>(
            _original,
            [this](PoolObject& o)
            {
                // The state is read at the moment of the call, since the pull goes on to change
                // the position afterwards.
                _calls.push_back("pull " + Label(o) + (o.GetGameObject().ActiveSelf() ? " active" : " inactive") +
                                 " at y " + std::to_string(static_cast<int>(o.GetTransform().Position().y)));
            },
            [this](PoolObject& o) { _calls.push_back("push " + Label(o)); }, numToSpawn);
    }
    /// Names each object the first time it is seen: o1, o2, ...
    std::string Label(PoolObject& o)
    {
        // Objects are told apart by address, and the number is the index plus one, so the object
        // at index 0 is o1 for the whole test.
        for (std::size_t i = 0; i < _seen.size(); ++i)
        {
            if (_seen[i] == &o)
            {
                return "o" + std::to_string(i + 1);
            }
        }
        _seen.push_back(&o);
        return "o" + std::to_string(_seen.size());
    }

    GameObject& _original;
    std::vector<std::string> _calls;
    std::vector<PoolObject*> _seen;
};

TEST_F(TypedPool, ObjectsMadeInAdvanceAreIdleAndCallNothing)
{
    auto pool = MakePool(3);
    EXPECT_EQ(pool->PooledCount(), 3);
    EXPECT_EQ(pool->CreatedCount(), 3);
    EXPECT_TRUE(_calls.empty());
    // Running frames would bring out a late return of the deactivated copies, which would raise
    // the count above 3.
    Frames(2);
    EXPECT_EQ(pool->PooledCount(), 3) << "their disabling returned nothing";
}

TEST_F(TypedPool, AnEmptyPoolMakesANewObjectForEveryPullUntilOneComesBack)
{
    auto pool = MakePool(0);
    PoolObject& a = pool->Pull();
    PoolObject& b = pool->Pull();
    EXPECT_NE(&a, &b);
    EXPECT_EQ(pool->CreatedCount(), 2);
    a.GetGameObject().SetActive(false);
    // The count of 2 below shows that this third pull reused the returned object.
    EXPECT_EQ(&pool->Pull(), &a);
    EXPECT_EQ(pool->CreatedCount(), 2);
}

TEST_F(TypedPool, LastReturnedIsFirstPulled)
{
    auto pool = MakePool(0);
    // A braced list is evaluated from left to right, so pulled[0] is the first pull and pulled[2]
    // the last.
    std::vector<PoolObject*> pulled{&pool->Pull(), &pool->Pull(), &pool->Pull()};
    for (PoolObject* o : pulled)
    {
        o->GetGameObject().SetActive(false);
    }
    EXPECT_EQ(&pool->Pull(), pulled[2]);
    EXPECT_EQ(&pool->Pull(), pulled[1]);
    EXPECT_EQ(&pool->Pull(), pulled[0]);
}

TEST_F(TypedPool, PullActivatesThenCallsBackBeforePlacing)
{
    auto pool = MakePool(1);
    PoolObject& o = pool->Pull({4.0f, -2.0f, 1.0f}, engine::Quaternion::Euler(0.0f, 0.0f, 45.0f));
    // The object is already active but still at the template's height of 9, not at the requested
    // -2, so code in a pull callback can't rely on the final position.
    EXPECT_EQ(_calls, std::vector<std::string>{"pull o1 active at y 9"});
    EXPECT_TRUE(o.GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Near(o.GetTransform().Position(), {4.0f, -2.0f, 1.0f}));
    EXPECT_NEAR(o.GetTransform().EulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(pool->PooledCount(), 0);

    // The one object made in advance is in use, so this pull has to make a new one and place it
    // too.
    GameObject& second = pool->PullSceneObject({1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(second.ActiveInHierarchy());
    EXPECT_TRUE(Near(second.GetTransform().Position(), {1.0f, 1.0f, 1.0f}));
}

struct ReturnCase
{
    const char* name;
    // A plain function pointer, so the lambdas of the table capture nothing and get the pool and
    // the object as arguments.
    void (*giveBack)(Pool&, PoolObject&);
};

class ReturnsOnce : public TypedPool, public ::testing::WithParamInterface<ReturnCase>
{
};

// Deactivating an object returns it, and returning it deactivates it. Each way back enters this
// circle at a different point, and one push entry with a count of 1 shows that the object is not
// filed twice.
TEST_P(ReturnsOnce, EveryWayBackPushesOnceAndDeactivates)
{
    auto pool = MakePool(0);
    PoolObject& o = pool->Pull();
    // Drops the pull entry. The labels in _seen stay, so the object is still o1.
    _calls.clear();
    GetParam().giveBack(*pool, o);
    EXPECT_EQ(_calls, std::vector<std::string>{"push o1"});
    EXPECT_EQ(pool->PooledCount(), 1);
    EXPECT_FALSE(o.GetGameObject().ActiveSelf());
    EXPECT_EQ(&pool->Pull(), &o);
    EXPECT_EQ(pool->PooledCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ObjectPoolVesk, ReturnsOnce,
    ::testing::Values(ReturnCase{"Deactivated", [](Pool&, PoolObject& o) { o.GetGameObject().SetActive(false); }},
                      ReturnCase{"ParentDeactivated",
                                 [](Pool&, PoolObject& o)
                                 {
                                     // Here the object's own active flag is still set when the
                                     // parent goes inactive, so the later ActiveSelf check shows
                                     // that the pool cleared it.
                                     GameObject& parent = GameObject::Create("Holder");
                                     o.GetTransform().SetParent(&parent.GetTransform());
                                     parent.SetActive(false);
                                     // Under the inactive holder the object could not become
                                     // active in the hierarchy when it is pulled again.
                                     o.GetTransform().SetParent(nullptr);
                                 }},
                      ReturnCase{"ReturnToPoolCalled", [](Pool&, PoolObject& o) { o.ReturnToPool(); }},
                      ReturnCase{"PushCalled", [](Pool& pool, PoolObject& o) { pool.Push(o); }}),
    CaseName{});

TEST_F(TypedPool, ObjectsOutlivingTheirPoolNoLongerReturnToIt)
{
    auto pool = MakePool(0);
    PoolObject& o = pool->Pull();
    pool.reset();
    o.GetGameObject().SetActive(false); // would call into the freed pool
    EXPECT_EQ(_calls.size(), 1u) << "only the pull was seen";
}

TEST_F(TypedPool, IdleObjectsDestroyedMeanwhileAreSkipped)
{
    auto pool = MakePool(2);
    PoolObject& first = pool->Pull();
    first.GetGameObject().SetActive(false);
    // The returned object is the next one due, as the last returned comes first. Destroying it
    // makes the following pull meet a dead entry before the good one.
    GameObject::Destroy(first.GetGameObject());
    // Gives the destruction a frame to take effect before the pool is asked again.
    Frames(1);
    PoolObject& next = pool->Pull();
    EXPECT_TRUE(next.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(pool->CreatedCount(), 2) << "the other idle object was used";
}

TEST_F(TypedPool, ATemplateWithoutThePooledComponentIsReported)
{
    GameObject& plain = Make("Plain");
    // The constructor itself throws, here with one object to make in advance, so a wrong template
    // shows up before the first pull.
    EXPECT_THROW(Pool(plain, 1), std::logic_error);
}

} // namespace
} // namespace kit::test
