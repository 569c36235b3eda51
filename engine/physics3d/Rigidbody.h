#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <cstddef>

namespace engine
{

class Physics3DWorld;
template <class T> class TypeBuilder;

/// A 3D body for the kit's demonstrations: each fixed step it moves its transform by its
/// velocity (and, with useGravity, speeds up by the world's gravity). A kinematic body stays
/// where the game puts it. There is no collision response; its colliders report trigger overlaps.
class Rigidbody : public Component
{
public:
    /// Velocity in units per second, world space.
    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity) { _velocity = velocity; }
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }
    /// Off at first: with no collision response a falling body would never stop.
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }

    static void Describe(TypeBuilder<Rigidbody>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3DWorld;

    Vector3 _velocity;
    bool _isKinematic = false;
    bool _useGravity = false;
    Physics3DWorld* _world = nullptr;
    std::size_t _index = 0; // position in the world's body list
};

} // namespace engine
