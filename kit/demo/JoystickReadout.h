#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kit/demo/Readout.h"

namespace engine
{
template <class T> class TypeBuilder;
}

namespace kit
{

/// Shows the joystick's direction and the driven body's place on the ground (x and z).
class JoystickReadout : public Readout
{
public:
    static void Describe(engine::TypeBuilder<JoystickReadout>& type);

protected:
    void Read(std::string& text, nlohmann::json& fields) const override;

private:
    engine::Ref<engine::Transform> _body;
};

} // namespace kit
