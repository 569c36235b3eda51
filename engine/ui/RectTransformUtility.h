#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine
{

class Camera;
class RectTransform;

/// Conversions between screen points and UI rectangles.
class RectTransformUtility
{
public:
    /// Casts a ray from the screen point into the scene and meets the plane of the rectangle
    /// (through its position, facing along its rotated z axis). With a camera the ray starts
    /// at the camera's world point for the screen point and runs along +z, so the result is in
    /// the camera's world units; without one the screen point is taken as a UI world point.
    /// Returns false, leaving world unchanged, when the ray runs parallel to the plane or
    /// meets it only behind its start.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& world);
};

} // namespace engine
