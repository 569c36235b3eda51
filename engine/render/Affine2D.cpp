/*
 * Reduces a transform's world pose to an origin and two scaled, rotated axes in the x-y plane, and
 * tests such a pose for rotation and mirroring.
 */
#include "engine/render/Affine2D.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine
{

Affine2D Affine2D::Of(const Transform& transform)
{
    Quaternion rotation = transform.Rotation();
    Vector3 scale = transform.LossyScale();
    Vector3 x = rotation * Vector3{scale.x, 0.0f, 0.0f};
    Vector3 y = rotation * Vector3{0.0f, scale.y, 0.0f};
    return {transform.Position().XY(), x.XY(), y.XY()};
}

bool Affine2D::IsUpright() const
{
    // Relative to each axis's length, so the test works at any scale.
    constexpr float Epsilon = 1e-4f;
    return std::fabs(AxisX.y) < Epsilon * std::fabs(AxisX.x) && std::fabs(AxisY.x) < Epsilon * std::fabs(AxisY.y) &&
           AxisX.x > 0.0f && AxisY.y > 0.0f;
}

} // namespace engine
