/*
 * Start looks up the body once and Update steers it each frame. The joystick's y becomes world z,
 * and vertical velocity is overwritten with 0, so fall speed does not build up. Without a body the
 * object still turns.
 */
#include "kit/input/PlayerMovementJoystickExample.h"

#include "engine/core/TypeBuilder.h"
#include "kit/utils/VeskUtility.h"

namespace kit
{

void PlayerMovementJoystickExample::Start()
{
    rb = GetComponent<engine::Rigidbody>();
}

void PlayerMovementJoystickExample::Update()
{
    engine::Vector2 direction = VeskUtility::VeskJoystickInput(GetTransform(), true);
    if (rb)
    {
        rb->SetVelocity({direction.x, 0.0f, direction.y});
    }
}

} // namespace kit
