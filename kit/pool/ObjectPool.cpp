/*
 * Recycles scene objects through a map from name to queue. Pooling appends to the queue and
 * deactivates, a request takes from its front and reactivates, and an empty or missing queue leads
 * to a fresh copy. The object's name is the only link between the two sides.
 */
#include "kit/pool/ObjectPool.h"

#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"

namespace kit
{

engine::Ref<ObjectPool> ObjectPool::Instance;

void ObjectPool::Awake()
{
    if (!Instance)
    {
        Instance = this;
    }
}

engine::GameObject& ObjectPool::GetSceneObject(const engine::GameObject& original)
{
    auto found = objectPool.find(original.Name());
    if (found != objectPool.end())
    {
        auto& queue = found->second;
        // Objects destroyed while pooled (with their scene) are passed over.
        while (!queue.empty())
        {
            engine::GameObject* oldest = queue.front().Get();
            // Removed before the liveness test, so a destroyed entry is dropped for good and the
            // loop always ends.
            queue.pop_front();
            if (oldest != nullptr)
            {
                oldest->SetActive(true);
                return *oldest;
            }
        }
    }
    return CreateNewObject(original);
}

void ObjectPool::PoolSceneObject(engine::GameObject& gameObject)
{
    // The key is the name at this moment: an object renamed while in use is filed under its new
    // name.
    objectPool[gameObject.Name()].emplace_back(&gameObject);
    gameObject.SetActive(false);
}

int ObjectPool::PooledCount(const std::string& name) const
{
    auto found = objectPool.find(name);
    return found == objectPool.end() ? 0 : static_cast<int>(found->second.size());
}

engine::GameObject& ObjectPool::CreateNewObject(const engine::GameObject& original)
{
    engine::GameObject& copy = engine::Instantiate(original);
    copy.SetName(original.Name());
    return copy;
}

} // namespace kit
