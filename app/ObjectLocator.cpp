/*
 * Finds where an object sits on the screen and describes an object's state as JSON for outside
 * inspection. ScreenPointOf takes the point from the rectangle of a UI element, or from the main
 * camera for other objects. DescribeObject gathers the transform, children and components, and
 * leaves each component to DescribeComponent, which reads field values through the type registry.
 */
#include "app/ObjectLocator.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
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
        // Opposite corners average to the centre even when the rectangle is rotated: (100, 50) and
        // (300, 150) give (200, 100). No camera is consulted.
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

namespace
{
nlohmann::json Array(engine::Vector3 v)
{
    return nlohmann::json::array({v.x, v.y, v.z});
}

nlohmann::json DescribeComponent(const engine::Component& component)
{
    // A type with no registry entry still gets its name and enabled flag, with an empty fields
    // object.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeid(component));
    nlohmann::json fields = nlohmann::json::object();
    if (type != nullptr)
    {
        for (const engine::FieldInfo& field : type->Fields)
        {
            // A field without a Write function is listed as null, so its name still shows.
            fields[field.Name] = field.Write ? field.Write(component) : nlohmann::json(nullptr);
        }
    }
    return {{"type", engine::TypeRegistry::NameOf(typeid(component))},
            {"enabled", component.Enabled()},
            {"fields", std::move(fields)}};
}
} // namespace

nlohmann::json DescribeObject(const engine::GameObject& object)
{
    const engine::Transform& t = object.GetTransform();
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < t.ChildCount(); ++i)
    {
        children.push_back(t.GetChild(i)->GetGameObject().Name());
    }
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.Components())
    {
        components.push_back(DescribeComponent(*component));
    }
    return {{"active", object.ActiveInHierarchy()}, {"position", Array(t.Position())},
            {"rotation", Array(t.EulerAngles())},   {"scale", Array(t.LossyScale())},
            {"children", std::move(children)},      {"components", std::move(components)}};
}

} // namespace app
