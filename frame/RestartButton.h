#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Button;
}

namespace frame
{

/// A button that reloads the game scene of the current level through the scene system.
/// On an object without a button it wires nothing.
class RestartButton : public engine::Component
{
protected:
    void Awake() override;

private:
    void RestartLevel();

    engine::Ref<engine::Button> _restartButton;
};

} // namespace frame
