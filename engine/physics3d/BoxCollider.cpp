/*
 * Finds the axis-aligned world box around a scaled and turned box by mapping its eight corners to
 * world space and keeping the least and greatest coordinate on each axis.
 */
#include "engine/physics3d/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

#include <algorithm>

namespace engine
{

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type)
{
    type.Base<Collider>().Field("center", &BoxCollider::_center).Field("size", &BoxCollider::_size);
}

Bounds BoxCollider::WorldBounds() const
{
    // The same map as Transform::TransformPoint, with the pose read once for all corners.
    const Transform& transform = GetTransform();
    Vector3 position = transform.Position();
    Quaternion rotation = transform.Rotation();
    Vector3 scale = transform.LossyScale();
    auto toWorld = [&](Vector3 local) { return position + rotation * Vector3::Scale(scale, local); };
    Vector3 half = _size * 0.5f;
    Vector3 first = toWorld(_center - half);
    // Starts from a real corner, since a box starting at zero would always take in the world
    // origin.
    Bounds bounds{first, first};
    for (int corner = 1; corner < 8; ++corner)
    {
        // Bits 0, 1 and 2 of the number pick the positive side on x, y and z: corner 5 (binary
        // 101) is (+x, -y, +z). Corner 0, all negative, is already in the bounds.
        Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
        Vector3 p = toWorld(_center + local);
        bounds.Min = {std::min(bounds.Min.x, p.x), std::min(bounds.Min.y, p.y), std::min(bounds.Min.z, p.z)};
        bounds.Max = {std::max(bounds.Max.x, p.x), std::max(bounds.Max.y, p.y), std::max(bounds.Max.z, p.z)};
    }
    return bounds;
}

} // namespace engine
