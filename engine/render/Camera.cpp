#include "engine/render/Camera.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace engine
{

Camera* Camera::Main()
{
    RenderSystem* render = RenderSystem::Current();
    return render != nullptr ? render->MainCamera() : nullptr;
}

void Camera::Describe(TypeBuilder<Camera>& type)
{
    type.Property("_worldWidth", &Camera::WorldWidth, &Camera::SetWorldWidth)
        .Field("_backgroundColor", &Camera::_backgroundColor)
        .Property("_backgroundBottomColor", &Camera::BackgroundBottomColor, &Camera::SetBackgroundBottomColor);
}

void Camera::SetWorldWidth(float width)
{
    if (!(width > 0.0f))
    {
        // Content may set this before the camera joins an object, so the message cannot name one.
        Log::Error("Camera: the world width must be above 0, got " + std::to_string(width) + "; it stays " +
                   std::to_string(_worldWidth));
        return;
    }
    _worldWidth = width;
}

float Camera::PixelsPerUnit() const
{
    return static_cast<float>(Input::ScreenWidth()) / _worldWidth;
}

float Camera::OrthographicSize() const
{
    return static_cast<float>(Input::ScreenHeight()) * 0.5f / PixelsPerUnit();
}

Vector3 Camera::WorldToScreen(Vector3 world) const
{
    Vector3 eye = GetTransform().Position();
    float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + static_cast<float>(Input::ScreenWidth()) * 0.5f,
            (world.y - eye.y) * ppu + static_cast<float>(Input::ScreenHeight()) * 0.5f, world.z - eye.z};
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const
{
    Vector3 eye = GetTransform().Position();
    float ppu = PixelsPerUnit();
    return {(screen.x - static_cast<float>(Input::ScreenWidth()) * 0.5f) / ppu + eye.x,
            (screen.y - static_cast<float>(Input::ScreenHeight()) * 0.5f) / ppu + eye.y, eye.z + screen.z};
}

Affine2D Camera::WorldToScreen(const Affine2D& world) const
{
    float ppu = PixelsPerUnit();
    Vector2 eye = GetTransform().Position().XY();
    Vector2 centre{static_cast<float>(Input::ScreenWidth()) * 0.5f, static_cast<float>(Input::ScreenHeight()) * 0.5f};
    return world.Scaled(ppu, centre - eye * ppu);
}

void Camera::OnEnable()
{
    if (RenderSystem* render = RenderSystem::Current())
    {
        render->AddCamera(*this);
    }
}

void Camera::OnDisable()
{
    if (RenderSystem* render = RenderSystem::Current())
    {
        render->RemoveCamera(*this);
    }
}

} // namespace engine
