#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <cstddef>

namespace engine
{

class Physics3DWorld;
template <class T> class TypeBuilder;

/// An axis-aligned box in world space.
struct Bounds
{
    Vector3 Min;
    Vector3 Max;

    /// True when the boxes overlap (touching faces count).
    bool Intersects(const Bounds& other) const
    {
        return Min.x <= other.Max.x && other.Min.x <= Max.x && Min.y <= other.Max.y && other.Min.y <= Max.y &&
               Min.z <= other.Max.z && other.Min.z <= Max.z;
    }
};

/// The base of the 3D colliders. This layer knows overlaps only, no collision response: when
/// two colliders start to overlap, at least one of them a trigger and at least one of them
/// under a Rigidbody, the components of both objects get OnTriggerEnter with the other collider.
class Collider : public Component
{
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }

    /// The world-space box that encloses the collider.
    virtual Bounds WorldBounds() const = 0;

    static void Describe(TypeBuilder<Collider>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3DWorld;

    bool _isTrigger = false;
    Physics3DWorld* _world = nullptr;
    std::size_t _index = 0; // position in the world's collider list
};

} // namespace engine
