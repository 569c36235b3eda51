/*
 * Meets a ray along +z with the rectangle's plane by solving for the distance along the ray.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine
{

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& world)
{
    constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
    // Without a camera the ray starts one unit before the rectangle's z, so an unrotated rectangle
    // is met at distance 1.
    Vector3 origin = camera != nullptr ? camera->ScreenToWorld(Vector3{screenPoint.x, screenPoint.y, 0.0f})
                                       : Vector3{screenPoint.x, screenPoint.y, rect.Position().z - 1.0f};
    Vector3 normal = rect.Rotation() * Forward;
    float facing = Vector3::Dot(Forward, normal);
    // Near zero the plane is edge-on to the ray and the division below would blow up.
    if (std::fabs(facing) < 1e-6f)
    {
        return false;
    }
    float distance = Vector3::Dot(rect.Position() - origin, normal) / facing;
    if (distance <= 0.0f)
    {
        return false;
    }
    world = origin + Forward * distance;
    return true;
}

} // namespace engine
