/*
 * Checks a pool that files deactivated scene objects in queues by name and makes a new object when
 * the queue for a name is missing or empty. Objects go in through PoolSceneObject, which
 * deactivates them, and come out through GetSceneObject in the order they went in. The object
 * passed to GetSceneObject is a source: it gives the name to look under and the state a new object
 * takes. The fixture's pool is the first one made, so it is also the shared Instance.
 */
#include "kit/pool/ObjectPool.h"

#include "tests/kit/KitFixture.h"

namespace kit::test
{
namespace
{
using engine::GameObject;

class NamedPool : public KitFixture
{
protected:
    // The base fixture has registered the types and loaded the scene before this initialiser
    // creates the pool object.
    NamedPool() : _pool(Make("Pool").AddComponent<ObjectPool>()) {}

    ObjectPool& _pool;
};

TEST_F(NamedPool, TheFirstPoolRegisters)
{
    EXPECT_EQ(ObjectPool::Instance.Get(), &_pool);
    Make("Second").AddComponent<ObjectPool>();
    EXPECT_EQ(ObjectPool::Instance.Get(), &_pool);
}

TEST_F(NamedPool, OldestPooledObjectOfANameComesBackFirst)
{
    GameObject& a = Make("Coin");
    GameObject& b = Make("Coin");
    GameObject& c = Make("Coin");
    for (GameObject* go : {&a, &b, &c})
    {
        _pool.PoolSceneObject(*go);
        EXPECT_FALSE(go->ActiveSelf());
    }
    EXPECT_EQ(_pool.PooledCount("Coin"), 3);
    // This coin is never pooled; it only supplies the name, so the three pulls give a, b and c.
    GameObject& original = Make("Coin");
    EXPECT_EQ(&_pool.GetSceneObject(original), &a);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_EQ(&_pool.GetSceneObject(original), &b);
    EXPECT_EQ(&_pool.GetSceneObject(original), &c);
}

TEST_F(NamedPool, NewObjectsTakeTheExactNameAndActiveStateOfTheirSource)
{
    GameObject& activeSource = Make("Gem");
    GameObject& made = _pool.GetSceneObject(activeSource);
    EXPECT_NE(&made, &activeSource);
    EXPECT_EQ(made.Name(), "Gem");
    EXPECT_TRUE(made.ActiveSelf());

    GameObject& inactiveSource = Make("Rock");
    inactiveSource.SetActive(false);
    EXPECT_FALSE(_pool.GetSceneObject(inactiveSource).ActiveSelf());
}

TEST_F(NamedPool, AnEmptiedQueueMakesANewObjectAndACopyIsFoundAgainUnderItsSource)
{
    GameObject& source = Make("Bolt");
    GameObject& first = _pool.GetSceneObject(source);
    _pool.PoolSceneObject(first);
    EXPECT_EQ(&_pool.GetSceneObject(source), &first) << "filed under the source's name";
    GameObject& second = _pool.GetSceneObject(source);
    EXPECT_NE(&second, &first) << "the queue exists but is empty";
    EXPECT_EQ(_pool.PooledCount("Bolt"), 0);
}

} // namespace
} // namespace kit::test
