#include "app/ObjectLocator.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace app
{

std::optional<engine::Vector2> ScreenPointOf(engine::GameObject& object)
{
    if (!object.ActiveInHierarchy())
    {
        return std::nullopt;
    }
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&object.GetTransform()))
    {
        engine::Quad corners = rect->WorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr)
    {
        return std::nullopt;
    }
    engine::Vector3 screen = camera->WorldToScreen(object.GetTransform().Position());
    return engine::Vector2{screen.x, screen.y};
}

} // namespace app
