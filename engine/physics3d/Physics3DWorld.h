#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vector3.h"
#include "engine/physics3d/Collider.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine
{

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

    /// Two collider object ids, lower first.
    using IdPair = std::pair<std::uint64_t, std::uint64_t>;
    /// A collider as DeliverNewOverlaps sees it in one step.
    struct Candidate
    {
        Collider* Target;
        Bounds Box;
        bool HasBody;
    };

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _colliders;
    /// Collider pairs that overlapped after the last step, sorted.
    std::vector<IdPair> _overlapping;
    // Scratch of DeliverNewOverlaps.
    std::vector<Candidate> _candidates;
    std::vector<IdPair> _nowOverlapping;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> _entered;
};

} // namespace engine
