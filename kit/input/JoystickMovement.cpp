/*
 * Turns pointer events on a screen joystick into a direction that other code reads from the shared
 * instance. A press moves both parts under the finger and fixes the centre, a drag derives the
 * direction from that centre, and a release clears it and sends the parts home. Start has to
 * measure the home position and radius before the first press moves the ring.
 */
#include "kit/input/JoystickMovement.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace kit
{

engine::Ref<JoystickMovement> JoystickMovement::Instance;

void JoystickMovement::Describe(engine::TypeBuilder<JoystickMovement>& type)
{
    type.Field("innerJoystick", &JoystickMovement::innerJoystick)
        .Field("outerJoystick", &JoystickMovement::outerJoystick)
        .Field("description", &JoystickMovement::description);
}

void JoystickMovement::Awake()
{
    if (!Instance)
    {
        Instance = this;
    }
}

bool JoystickMovement::HasParts() const
{
    return innerJoystick && outerJoystick;
}

void JoystickMovement::Start()
{
    if (!HasParts() || GetTransform().ChildCount() == 0)
    {
        engine::Log::Error("JoystickMovement on '" + GetGameObject().Name() +
                           "' needs its innerJoystick and outerJoystick set and a first child whose scale sizes the "
                           "radius; it will not move");
        return;
    }
    engine::Transform& ring = outerJoystick->GetTransform();
    joystickOriginalPos = ring.Position().XY();
    auto* ringRect = dynamic_cast<engine::RectTransform*>(&ring);
    float ringHeight = ringRect != nullptr ? ringRect->GetRect().height : 0.0f;
    // A ring 200 high with a child scale of 0.8 gives a radius of 80. If the ring has no
    // RectTransform, the radius is 0 and the inner part stays at the centre.
    joystickRadius = ringHeight * GetTransform().GetChild(0)->LocalScale().x * 0.5f;
}

void JoystickMovement::PlaceAt(engine::GameObject& element, engine::Vector2 position)
{
    element.GetTransform().SetPosition(engine::Vector3{position.x, position.y, 0.0f});
}

void JoystickMovement::OnPointerDown(const engine::PointerEventData& eventData)
{
    if (!HasParts())
    {
        return;
    }
    PlaceAt(*innerJoystick, eventData.Position);
    PlaceAt(*outerJoystick, eventData.Position);
    joystickTouchPos = eventData.Position;
}

void JoystickMovement::OnDrag(const engine::PointerEventData& eventData)
{
    if (!HasParts())
    {
        return;
    }
    engine::Vector2 offset = eventData.Position - joystickTouchPos;
    float length = offset.Magnitude();
    // A unit direction however far the finger is; the threshold avoids dividing by a length near
    // zero.
    joystickVector = length > 0.00001f ? offset / length : engine::Vector2{};
    // Only the drawn part is held inside the radius: an offset of (30, 40) has length 50 and
    // direction (0.6, 0.8), and a radius of 40 puts the inner part at (24, 32).
    float reach = length < joystickRadius ? length : joystickRadius;
    PlaceAt(*innerJoystick, joystickTouchPos + joystickVector * reach);
}

void JoystickMovement::OnPointerUp(const engine::PointerEventData&)
{
    // Cleared before the check, so a release ends the movement even when the parts are missing.
    joystickVector = {};
    if (!HasParts())
    {
        return;
    }
    PlaceAt(*innerJoystick, joystickOriginalPos);
    PlaceAt(*outerJoystick, joystickOriginalPos);
}

} // namespace kit
