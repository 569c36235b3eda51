#pragma once

#include "engine/core/Vector2.h"

namespace engine
{

class Transform;

/// A 2D affine map on the game plane: where a local point lands, as origin + x·AxisX + y·AxisY.
/// Drawing computes one per object (position, z rotation and scale of its transform, then the
/// camera) so that each vertex costs two multiply-adds; physics maps a collider's local space
/// into its body's frame with one.
struct Affine2D
{
    Vector2 Origin;
    Vector2 AxisX{1.0f, 0.0f};
    Vector2 AxisY{0.0f, 1.0f};

    constexpr Vector2 Apply(Vector2 p) const { return Origin + AxisX * p.x + AxisY * p.y; }

    /// The pose of a transform in world space (position, rotation and lossy scale, z dropped).
    static Affine2D Of(const Transform& transform);
    /// This pose followed by a uniform scale about the origin and an offset: world to screen.
    constexpr Affine2D Scaled(float scale, Vector2 offset) const
    {
        return {Origin * scale + offset, AxisX * scale, AxisY * scale};
    }
    /// True when the axes are unrotated and not mirrored, so a quad stays an upright rectangle.
    bool IsUpright() const;
    /// Pixels (or world units) per local unit along x; used to choose curve detail.
    float ScaleX() const { return AxisX.Magnitude(); }
    /// The factor for radii: the longer of the two scaled axes.
    float RadiusScale() const;
    /// True when the axes are perpendicular: rectangles stay rectangles.
    bool IsOrthogonal() const;
    /// True when both maps place every point of a unit square within `tolerance` of each other.
    bool NearlyEquals(const Affine2D& other, float tolerance) const;
};

} // namespace engine
