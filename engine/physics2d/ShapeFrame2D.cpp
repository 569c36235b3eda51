#include "engine/physics2d/ShapeFrame2D.h"

#include "engine/core/Transform.h"
#include "engine/physics2d/Pose2D.h"

#include <cmath>

namespace engine
{
namespace
{
Vector2 Rotate(Vector2 v, float c, float s)
{
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
} // namespace

Affine2D ShapeFrame2D::Between(const Transform& collider, const Transform& body)
{
    // Compose the local placements from the collider up to the body, then the body's world
    // scale: the body frame is its world placement without that scale.
    Affine2D frame;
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
