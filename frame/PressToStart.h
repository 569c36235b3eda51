#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace frame
{

/// Leaves the pre-game screen on the first press: a press (primary button or touch) while
/// the screen is shown raises OnGameStart, whose handler hides the screen.
class PressToStart : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<PressToStart>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TaskOnGameStart();

    engine::Ref<engine::GameObject> _preGameCanvas;
};

} // namespace frame
