#include "engine/physics3d/Physics3DWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"

#include <algorithm>

namespace engine
{
namespace
{
template <class T> void SwapRemove(std::vector<T*>& list, std::size_t index, std::size_t T::*slot)
{
    list[index] = list.back();
    list[index]->*slot = index;
    list.pop_back();
}

bool HasBody(const Collider& collider)
{
    const Rigidbody* body = collider.GetComponentInParent<Rigidbody>();
    return body != nullptr && body->IsActiveAndEnabled();
}

/// OnTriggerEnter on every enabled component of `self`'s object, over a copy of the list.
void Send(Collider& self, const Ref<Collider>& other)
{
    GameObject& object = self.GetGameObject();
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object.Components())
    {
        receivers.emplace_back(component.get());
    }
    for (const Ref<Component>& ref : receivers)
    {
        Component* component = ref.Get();
        if (component != nullptr && other && object.ActiveInHierarchy() && !object.IsDestroying() &&
            component->Enabled() && !component->IsDestroying())
        {
            component->OnTriggerEnter(*other);
        }
    }
}
} // namespace

void Physics3DWorld::FixedStep(float dt)
{
    MoveBodies(dt);
    DeliverNewOverlaps();
}

void Physics3DWorld::Add(Rigidbody& body)
{
    body._world = this;
    body._index = _bodies.size();
    _bodies.push_back(&body);
}

void Physics3DWorld::Remove(Rigidbody& body)
{
    body._world = nullptr;
    SwapRemove(_bodies, body._index, &Rigidbody::_index);
}

void Physics3DWorld::Add(Collider& collider)
{
    collider._world = this;
    collider._index = _colliders.size();
    _colliders.push_back(&collider);
}

void Physics3DWorld::Remove(Collider& collider)
{
    collider._world = nullptr;
    SwapRemove(_colliders, collider._index, &Collider::_index);
}

void Physics3DWorld::MoveBodies(float dt)
{
    for (Rigidbody* body : _bodies)
    {
        if (body->_isKinematic)
        {
            continue;
        }
        if (body->_useGravity)
        {
            body->_velocity += _gravity * dt;
        }
        Transform& transform = body->GetTransform();
        transform.SetPosition(transform.Position() + body->_velocity * dt);
    }
}

void Physics3DWorld::DeliverNewOverlaps()
{
    struct Candidate
    {
        Collider* Target;
        Bounds Box;
        bool HasBody;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(_colliders.size());
    for (Collider* collider : _colliders)
    {
        candidates.push_back({collider, collider->WorldBounds(), HasBody(*collider)});
    }

    std::set<std::pair<std::uint64_t, std::uint64_t>> overlapping;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    for (std::size_t i = 0; i < candidates.size(); ++i)
    {
        for (std::size_t j = i + 1; j < candidates.size(); ++j)
        {
            const Candidate& a = candidates[i];
            const Candidate& b = candidates[j];
            if (!(a.Target->IsTrigger() || b.Target->IsTrigger()) || !(a.HasBody || b.HasBody) ||
                !a.Box.Intersects(b.Box))
            {
                continue;
            }
            std::pair<std::uint64_t, std::uint64_t> key = std::minmax(a.Target->Id(), b.Target->Id());
            overlapping.insert(key);
            if (!_overlapping.contains(key))
            {
                entered.emplace_back(a.Target, b.Target);
            }
        }
    }
    _overlapping = std::move(overlapping);

    // Hooks may deactivate or destroy either party (a shredder sends objects back to a pool).
    for (auto& [a, b] : entered)
    {
        if (a && b)
        {
            Send(*a, b);
        }
        if (a && b)
        {
            Send(*b, a);
        }
    }
}

} // namespace engine
