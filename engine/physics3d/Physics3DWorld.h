#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace engine
{

class Collider;
class Rigidbody;

/// The least 3D physics the kit's demonstrations need, stepped by the runtime's fixed step
/// (Runtime::Current()->System<Physics3DWorld>()): bodies move by their velocity, then every
/// pair of colliders that began to overlap (by world bounds), with at least one trigger and
/// at least one under a Rigidbody, calls OnTriggerEnter on the components of both objects.
class Physics3DWorld : public RuntimeSystem
{
public:
    /// Gravity for bodies that use it; (0, -9.81, 0) at first.
    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity) { _gravity = gravity; }

    void FixedStep(float dt) override;

private:
    friend class Rigidbody;
    friend class Collider;

    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MoveBodies(float dt);
    void DeliverNewOverlaps();

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _colliders;
    /// Collider pairs (by object id, lower first) that overlapped after the last step.
    std::set<std::pair<std::uint64_t, std::uint64_t>> _overlapping;
};

} // namespace engine
