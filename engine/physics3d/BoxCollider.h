#pragma once

#include "engine/physics3d/Collider.h"

namespace engine
{

/// A box collider: `size` in the collider's local space about `center`, scaled and turned
/// with the transform; overlaps use the world-space box enclosing it.
class BoxCollider : public Collider
{
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

    Bounds WorldBounds() const override;

    static void Describe(TypeBuilder<BoxCollider>& type);

private:
    Vector3 _center;
    Vector3 _size = Vector3::One();
};

} // namespace engine
