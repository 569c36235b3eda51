#pragma once

#include "engine/core/Component.h"

namespace kit
{

/// Follows the horizontal hold every frame, between x = -3 and 3 at speed 30.
class PlayerMovementHoldExample : public engine::Component
{
public:
    static constexpr float MinX = -3.0f;
    static constexpr float MaxX = 3.0f;
    static constexpr float XSpeed = 30.0f;

protected:
    void Update() override;
};

} // namespace kit
