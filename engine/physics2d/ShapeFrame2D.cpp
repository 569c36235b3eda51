#include "engine/physics2d/ShapeFrame2D.h"

#include "engine/core/Transform.h"
#include "engine/physics2d/Pose2D.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Rebuilding fixtures for differences below this (metres) would only chase rounding.
constexpr float FrameTolerance = 1e-4f;

bool Near(Vector2 a, Vector2 b)
{
    return std::fabs(a.x - b.x) <= FrameTolerance && std::fabs(a.y - b.y) <= FrameTolerance;
}

Vector2 Rotate(Vector2 v, float c, float s)
{
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
} // namespace

float ShapeFrame2D::RadiusScale() const
{
    return std::max(AxisX.Magnitude(), AxisY.Magnitude());
}

bool ShapeFrame2D::NearlyEquals(const ShapeFrame2D& other) const
{
    return Near(Origin, other.Origin) && Near(AxisX, other.AxisX) && Near(AxisY, other.AxisY);
}

bool ShapeFrame2D::IsOrthogonal() const
{
    return std::fabs(Vector2::Dot(AxisX, AxisY)) <= 1e-6f * AxisX.Magnitude() * AxisY.Magnitude();
}

ShapeFrame2D ShapeFrame2D::Between(const Transform& collider, const Transform& body)
{
    // Compose the local placements from the collider up to the body, then the body's world
    // scale: the body frame is its world placement without that scale.
    ShapeFrame2D frame;
    for (const Transform* t = &collider; t != &body && t != nullptr; t = t->Parent())
    {
        float angle = Pose2D::PlaneAngle(t->LocalRotation());
        float c = std::cos(angle);
        float s = std::sin(angle);
        Vector3 scale = t->LocalScale();
        auto linear = [&](Vector2 v) { return Rotate({v.x * scale.x, v.y * scale.y}, c, s); };
        frame.Origin = t->LocalPosition().XY() + linear(frame.Origin);
        frame.AxisX = linear(frame.AxisX);
        frame.AxisY = linear(frame.AxisY);
    }
    Vector3 bodyScale = body.LossyScale();
    auto scaled = [&](Vector2 v) { return Vector2{v.x * bodyScale.x, v.y * bodyScale.y}; };
    frame.Origin = scaled(frame.Origin);
    frame.AxisX = scaled(frame.AxisX);
    frame.AxisY = scaled(frame.AxisY);
    return frame;
}

} // namespace engine
