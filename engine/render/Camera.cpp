/*
 * Maps between world units and screen pixels for a front or a top-down orthographic view, and
 * registers the camera with the render system while it is enabled. The conversions share the same
 * three inputs: the eye, the pixels per unit and the screen centre. They are worked out on each
 * call, so a change of screen size, position or width takes effect at once. A punch moves only the
 * eye, never the transform.
 */
#include "engine/render/Camera.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenFit.h"

#include <cmath>

namespace engine
{

Camera* Camera::Main()
{
    RenderSystem* render = RenderSystem::Current();
    return render != nullptr ? render->MainCamera() : nullptr;
}

void Camera::Describe(TypeBuilder<Camera>& type)
{
    type.Field("_view", &Camera::_view)
        .Property("_worldWidth", &Camera::WorldWidth, &Camera::SetWorldWidth)
        .Field("_backgroundColor", &Camera::_backgroundColor)
        .Property("_backgroundBottomColor", &Camera::BackgroundBottomColor, &Camera::SetBackgroundBottomColor);
}

void Camera::SetWorldWidth(float width)
{
    // Written as a negation so that NaN is refused too. The width is a divisor in PixelsPerUnit,
    // so it must stay above 0.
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
    // On a 540 x 960 screen the play area is the full 540 pixels wide, so a world width of 20
    // gives 27 pixels per unit.
    return ScreenFit::PlayArea(Input::ScreenWidth(), Input::ScreenHeight()).width / _worldWidth;
}

Rect Camera::VisibleWorldRect() const
{
    return VisibleWorldRect(
        {0.0f, 0.0f, static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())});
}

float Camera::OrthographicSize() const
{
    // At 960 pixels high and 27 pixels per unit this is 480 / 27, about 17.8 units.
    return static_cast<float>(Input::ScreenHeight()) * 0.5f / PixelsPerUnit();
}

Vector2 Camera::ScreenCentre() const
{
    return {static_cast<float>(Input::ScreenWidth()) * 0.5f, static_cast<float>(Input::ScreenHeight()) * 0.5f};
}

Vector3 Camera::GroundRight() const
{
    float heading = GetTransform().EulerAngles().y * Mathf::Deg2Rad;
    // At heading 0 right is +x and up is +z; at 90 degrees right is -z and up is +x. Both have
    // length 1, so dot products with them give world units.
    return {std::cos(heading), 0.0f, -std::sin(heading)};
}

Vector3 Camera::GroundUp() const
{
    float heading = GetTransform().EulerAngles().y * Mathf::Deg2Rad;
    return {std::sin(heading), 0.0f, std::cos(heading)};
}

Vector3 Camera::WorldToScreen(Vector3 world) const
{
    Vector3 offset = world - Eye();
    float ppu = PixelsPerUnit();
    Vector2 centre = ScreenCentre();
    if (_view == CameraView::TopDown)
    {
        // Looking down, depth grows as y falls: an eye at y = 10 sees a point at y = 2 at depth 8.
        return {Vector3::Dot(offset, GroundRight()) * ppu + centre.x, Vector3::Dot(offset, GroundUp()) * ppu + centre.y,
                -offset.y};
    }
    return {offset.x * ppu + centre.x, offset.y * ppu + centre.y, offset.z};
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const
{
    Vector3 eye = Eye();
    float ppu = PixelsPerUnit();
    Vector2 centre = ScreenCentre();
    Vector2 view{(screen.x - centre.x) / ppu, (screen.y - centre.y) / ppu};
    if (_view == CameraView::TopDown)
    {
        // The inverse of the top-down case in WorldToScreen: screen z is a depth, so it is taken
        // off the eye's height.
        return eye + GroundRight() * view.x + GroundUp() * view.y - Vector3{0.0f, screen.z, 0.0f};
    }
    return {eye.x + view.x, eye.y + view.y, eye.z + screen.z};
}

Affine2D Camera::WorldToScreen(const Affine2D& world) const
{
    float ppu = PixelsPerUnit();
    Vector2 eye = Eye().XY();
    // The same as (world - eye) * ppu + centre, multiplied out into one scale and one shift.
    return world.Scaled(ppu, ScreenCentre() - eye * ppu);
}

Affine2D Camera::ScreenPose(const Transform& transform) const
{
    if (_view == CameraView::Front)
    {
        return WorldToScreen(Affine2D::Of(transform));
    }
    // The object's right and forward, scaled, read in screen pixels.
    Quaternion rotation = transform.Rotation();
    Vector3 scale = transform.LossyScale();
    float ppu = PixelsPerUnit();
    Vector3 right = GroundRight();
    Vector3 up = GroundUp();
    // Axes are directions, so they are scaled and projected but not shifted by the eye or the
    // screen centre; only the origin is.
    auto onScreen = [&](Vector3 v) { return Vector2{Vector3::Dot(v, right), Vector3::Dot(v, up)} * ppu; };
    Vector3 origin = WorldToScreen(transform.Position());
    return {origin.XY(), onScreen(rotation * Vector3{scale.x, 0.0f, 0.0f}),
            onScreen(rotation * Vector3{0.0f, 0.0f, scale.z})};
}

Rect Camera::VisibleWorldRect(const Rect& screenArea) const
{
    // Two opposite corners are enough because a front view does not rotate.
    Vector3 low = ScreenToWorld({screenArea.x, screenArea.y, 0.0f});
    Vector3 high = ScreenToWorld({screenArea.x + screenArea.width, screenArea.y + screenArea.height, 0.0f});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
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

void Camera::Punch(float strength, float seconds)
{
    _punchStrength = strength;
    _punchSeconds = seconds;
    _punchStart = Time::UnscaledTimeExact();
}

Vector2 Camera::PunchOffset() const
{
    // Subtracted as doubles and only then narrowed, so a short punch stays smooth however long the
    // game has run.
    auto t = static_cast<float>(Time::UnscaledTimeExact() - _punchStart);
    if (_punchSeconds <= 0.0f || t < 0.0f || t >= _punchSeconds)
    {
        return {};
    }
    // Two unrelated swings, so that the shake is no straight line; both die away linearly.
    float left = _punchStrength * (1.0f - t / _punchSeconds);
    // With strength 1 over 0.5 s, the swing at 0.25 s is at most 0.5 sideways and 0.3 upwards.
    return {left * std::sin(t * 71.0f), left * 0.6f * std::cos(t * 53.0f)};
}

Vector3 Camera::Eye() const
{
    return GetTransform().Position() + Vector3{PunchOffset()};
}

} // namespace engine
