#pragma once

#include "engine/core/Vector2.h"

namespace engine
{

class Transform;

/// An affine map of the plane from a collider's local space into the frame of the body that
/// carries its fixtures. It holds the collider's placement relative to the body and the
/// collider's world scale, since Box2D bodies are rigid and shapes carry the scale. Built from
/// the local placements between the two transforms, so that a collider on the body's own
/// object, or on an unrotated child, maps exactly (no rounding from world-space round trips).
/// Only rotations about the view axis count, as for the bodies themselves.
struct ShapeFrame2D
{
    /// The collider's local origin in the body frame.
    Vector2 Origin;
    /// The images of the local unit axes (rotated and scaled).
    Vector2 AxisX{1.0f, 0.0f};
    Vector2 AxisY{0.0f, 1.0f};

    Vector2 Apply(Vector2 local) const { return Origin + AxisX * local.x + AxisY * local.y; }
    /// The factor for radii: the longer of the two scaled axes.
    float RadiusScale() const;
    /// True when the axes are perpendicular: rectangles stay rectangles.
    bool IsOrthogonal() const;
    /// True when both maps place every point of a unit square within a tenth of a millimetre.
    bool NearlyEquals(const ShapeFrame2D& other) const;

    /// The map from the collider's transform into the rigid frame (world position and plane
    /// angle, no scale) of the body's transform, which is the collider's own or an ancestor's.
    static ShapeFrame2D Between(const Transform& collider, const Transform& body);
};

} // namespace engine
