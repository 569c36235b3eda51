#pragma once

#include "engine/core/Affine2D.h"

namespace engine
{

class Transform;

/// Builds the map from a collider's local space into the frame of the body that carries its
/// fixtures: the collider's placement relative to the body and the collider's world scale,
/// since Box2D bodies are rigid and shapes carry the scale. It composes the local placements
/// between the two transforms, so that a collider on the body's own object, or on an unrotated
/// child, maps exactly (no rounding from world-space round trips). Only rotations about the
/// view axis count, as for the bodies themselves.
struct ShapeFrame2D
{
    /// Rebuilding fixtures for differences below this (metres) would only chase rounding.
    static constexpr float Tolerance = 1e-4f;

    /// The map from the collider's transform into the rigid frame (world position and plane
    /// angle, no scale) of the body's transform, which is the collider's own or an ancestor's.
    static Affine2D Between(const Transform& collider, const Transform& body);
};

} // namespace engine
