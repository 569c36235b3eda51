/*
 * Runs the fixed step of the trigger physics: bodies move first, so that the overlap test sees
 * their new positions, then pairs that did not overlap after the previous step get their enter
 * hooks. Bodies and colliders are listed by plain pointer and store their own slot number, which
 * has to stay in line with the list. Hooks run only after the loops over the colliders are done,
 * because a hook may enable or disable colliders and so change that list.
 */
#include "engine/physics3d/Physics3DWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SwapRemove.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"

#include <algorithm>

namespace engine
{
namespace
{
bool HasBody(const Collider& collider)
{
    // Only the body found by this search counts: if it is disabled, the search does not go on to
    // one further up.
    const Rigidbody* body = collider.GetComponentInParent<Rigidbody>();
    return body != nullptr && body->IsActiveAndEnabled();
}

/// OnTriggerEnter on every enabled component of `self`'s object, over a copy of the list.
void Send(Collider& self, const Ref<Collider>& other)
{
    GameObject& object = self.GetGameObject();
    // A hook may add or remove components, which would upset a loop running over the object's own
    // list.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object.Components())
    {
        receivers.emplace_back(component.get());
    }
    for (const Ref<Component>& ref : receivers)
    {
        // Tested anew before each call, because an earlier receiver may have switched off or
        // destroyed the object, this component or the other collider.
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
    // Read before push_back, while the size still equals the slot the body is about to take: the
    // third body gets 2.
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
            // The velocity changes before the position, so gravity already counts in this step:
            // from rest, with -9.81 and a dt of 0.02, it becomes -0.1962 and the body moves by
            // -0.003924.
            body->_velocity += _gravity * dt;
        }
        Transform& transform = body->GetTransform();
        transform.SetPosition(transform.Position() + body->_velocity * dt);
    }
}

void Physics3DWorld::DeliverNewOverlaps()
{
    // The lists are members so that their storage is kept from step to step.
    _candidates.clear();
    for (Collider* collider : _colliders)
    {
        // Bounds and body lookup are done once per collider here instead of once per pair below.
        _candidates.push_back({collider, collider->WorldBounds(), HasBody(*collider)});
    }

    _nowOverlapping.clear();
    _entered.clear();
    for (std::size_t i = 0; i < _candidates.size(); ++i)
    {
        for (std::size_t j = i + 1; j < _candidates.size(); ++j)
        {
            const Candidate& a = _candidates[i];
            const Candidate& b = _candidates[j];
            if (!(a.Target->IsTrigger() || b.Target->IsTrigger()) || !(a.HasBody || b.HasBody) ||
                !a.Box.Intersects(b.Box))
            {
                continue;
            }
            // With the lower id first, a pair has the same key whatever the list order: ids 9 and
            // 4 give (4, 9).
            IdPair key = std::minmax(a.Target->Id(), b.Target->Id());
            _nowOverlapping.push_back(key);
            // A pair that stays in contact is found here and not reported again; one that parted
            // for a step is missing and enters anew.
            if (!std::binary_search(_overlapping.begin(), _overlapping.end(), key))
            {
                _entered.emplace_back(a.Target, b.Target);
            }
        }
    }
    // Sorted for the binary search of the next step.
    std::sort(_nowOverlapping.begin(), _nowOverlapping.end());
    // Done before the hooks, so the pairs are on record whatever the hooks do to the colliders.
    _overlapping.swap(_nowOverlapping);

    // Hooks may deactivate or destroy either party (a shredder sends objects back to a pool).
    for (auto& [a, b] : _entered)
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
    _entered.clear();
}

} // namespace engine
