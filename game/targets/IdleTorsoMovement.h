#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game
{

/// Bobs its object up and down about world height 0: y = sin(game time) x speed.
class IdleTorsoMovement : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<IdleTorsoMovement>& type)
    {
        type.Field("_speed", &IdleTorsoMovement::_speed);
    }

protected:
    void Update() override;

private:
    float _speed = 0.1f;
};

} // namespace game
