#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/Rigidbody.h"

namespace kit
{

/// Drives its own 3D body with the joystick: every frame the body's velocity becomes the
/// joystick direction relative to the camera's heading, at 1 unit per second on the ground
/// plane, and the object turns to face it; it stops when the joystick is released.
class PlayerMovementJoystickExample : public engine::Component
{
public:
protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody> rb;
};

} // namespace kit
