/*
 * Takes the stick's direction and a body's position, rounds them once, and hands the same numbers
 * to the label text and the trace fields.
 */
#include "kit/demo/JoystickReadout.h"

#include "engine/core/TypeBuilder.h"
#include "kit/demo/ReadoutNumber.h"
#include "kit/input/JoystickMovement.h"

namespace kit
{

void JoystickReadout::Describe(engine::TypeBuilder<JoystickReadout>& type)
{
    // The label and name are protected members of Readout, so their pointers have to be formed
    // through this class.
    type.Field("_label", &JoystickReadout::_label)
        .Field("_readoutName", &JoystickReadout::_readoutName)
        .Field("_body", &JoystickReadout::_body);
}

void JoystickReadout::Read(std::string& text, nlohmann::json& fields) const
{
    // Without a joystick or a body the reading falls back to zeros.
    engine::Vector2 stick = JoystickMovement::Instance ? JoystickMovement::Instance->joystickVector : engine::Vector2{};
    engine::Vector3 at = _body ? _body->Position() : engine::Vector3{};
    double stickX = Rounded(stick.x);
    double stickY = Rounded(stick.y);
    double x = Rounded(at.x);
    double z = Rounded(at.z);
    text = "joystick (" + Printed(stickX) + ", " + Printed(stickY) + ")\nbody x " + Printed(x) + "  z " + Printed(z);
    fields["joystick"] = {stickX, stickY};
    fields["bodyX"] = x;
    fields["bodyZ"] = z;
}

} // namespace kit
