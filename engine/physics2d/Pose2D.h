#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"

namespace engine
{

class Transform;

/// A rigid placement on the game plane: a world position and a counter-clockwise angle in
/// radians about the view axis. The bridge between transforms and physics bodies.
struct Pose2D
{
    Vector2 Position;
    float Angle = 0.0f;

    /// The world placement of a transform, its rotation projected on the game plane.
    static Pose2D Of(const Transform& transform);
    /// The plane angle (radians) of a rotation: the direction its x axis points to.
    static float PlaneAngle(const Quaternion& rotation);
    /// A pure rotation about the view axis by the angle (radians).
    static Quaternion RotationOf(float angle);

    /// Places the transform in world space at the position, turned by the angle whose cosine
    /// and sine are given (as Box2D keeps them); its depth (z) is kept and a parent's placement
    /// is taken into account.
    static void Apply(Transform& transform, Vector2 position, float cos, float sin);
    /// A pure rotation about the view axis by the angle whose cosine and sine are given.
    static Quaternion RotationOf(float cos, float sin);
};

} // namespace engine
