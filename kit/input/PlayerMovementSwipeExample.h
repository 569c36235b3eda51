#pragma once

#include "engine/core/Component.h"

namespace kit
{

/// A lane runner: steps one lane of 3 units per left or right swipe, in 0.2 s, at most two
/// lanes to either side, while it runs forward at 2 units per second.
class PlayerMovementSwipeExample : public engine::Component
{
public:
    static constexpr float UnitDistance = 3.0f;
    static constexpr float Duration = 0.2f;
    static constexpr int LeftSwipeLimit = 2;
    static constexpr int RightSwipeLimit = 2;
    static constexpr float ForwardSpeed = 2.0f;

protected:
    void Update() override;
};

} // namespace kit
