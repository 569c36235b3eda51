/*
 * Flattens a 3D pose into an origin and two axis vectors with scale and rotation baked in, so that
 * the tests below can judge shape from axis lengths and directions alone.
 */
#include "engine/core/Affine2D.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

Affine2D Affine2D::Of(const Transform& transform)
{
    Quaternion rotation = transform.Rotation();
    Vector3 scale = transform.LossyScale();
    // Scale acts before rotation: scale (2, 3) turned 90 degrees about z gives axes near (0, 2)
    // and (-3, 0).
    Vector3 x = rotation * Vector3{scale.x, 0.0f, 0.0f};
    Vector3 y = rotation * Vector3{0.0f, scale.y, 0.0f};
    return {transform.Position().XY(), x.XY(), y.XY()};
}

bool Affine2D::IsUpright() const
{
    constexpr float Epsilon = 1e-4f;
    return std::fabs(AxisX.y) < Epsilon * std::fabs(AxisX.x) && std::fabs(AxisY.x) < Epsilon * std::fabs(AxisY.y) &&
           AxisX.x > 0.0f && AxisY.y > 0.0f;
}

float Affine2D::RadiusScale() const
{
    return std::max(AxisX.Magnitude(), AxisY.Magnitude());
}

bool Affine2D::IsOrthogonal() const
{
    // The bound grows with both lengths, so the angle decides at any scale; a zero-length axis
    // passes as 0 <= 0.
    return std::fabs(Vector2::Dot(AxisX, AxisY)) <= 1e-6f * AxisX.Magnitude() * AxisY.Magnitude();
}

bool Affine2D::NearlyEquals(const Affine2D& other, float tolerance) const
{
    auto near = [tolerance](Vector2 a, Vector2 b)
    { return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance; };
    return near(Origin, other.Origin) && near(AxisX, other.AxisX) && near(AxisY, other.AxisY);
}

} // namespace engine
