/*
 * Treats the element's position as a screen point and casts it onto the element's own plane. A
 * result of (0, 0) can mean a miss or a real hit at the origin.
 */
#include "kit/utils/Helpers.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace kit
{

engine::Vector2 Helpers::GetWorldPositionOfCanvasElement(const engine::RectTransform& element)
{
    engine::Vector3 world;
    if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(element, element.Position().XY(),
                                                                          engine::Camera::Main(), world))
    {
        return {};
    }
    return world.XY();
}

} // namespace kit
