#include "engine/physics2d/Pose2D.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine
{

Pose2D Pose2D::Of(const Transform& transform)
{
    return {transform.Position().XY(), PlaneAngle(transform.Rotation())};
}

float Pose2D::PlaneAngle(const Quaternion& rotation)
{
    // Pure z rotations, the usual case, need no vector rotation.
    if (rotation.x == 0.0f && rotation.y == 0.0f)
    {
        return 2.0f * std::atan2(rotation.z, rotation.w);
    }
    Vector3 axis = rotation * Vector3{1.0f, 0.0f, 0.0f};
    return std::atan2(axis.y, axis.x);
}

Quaternion Pose2D::RotationOf(float angle)
{
    return {0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f)};
}

Quaternion Pose2D::RotationOf(float cos, float sin)
{
    // Half-angle formulas, each in the half where it keeps its precision.
    if (cos >= 0.0f)
    {
        float w = std::sqrt((1.0f + cos) * 0.5f);
        return {0.0f, 0.0f, sin / (2.0f * w), w};
    }
    float z = std::copysign(std::sqrt((1.0f - cos) * 0.5f), sin);
    return {0.0f, 0.0f, z, sin / (2.0f * z)};
}

void Pose2D::Apply(Transform& transform, Vector2 position, float cos, float sin)
{
    transform.SetPosition({position.x, position.y, transform.Position().z});
    transform.SetRotation(RotationOf(cos, sin));
}

} // namespace engine
