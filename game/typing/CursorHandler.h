#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"

namespace game
{

/// The blinking typing cursor. The text area says where the next letter goes; the cursor
/// follows, blinks while the player types and hides when play starts.
class CursorHandler : public engine::Component
{
public:
    void ChangeCursorPosition(engine::Vector3 position);
    void ActivateCursor();
    void DeactivateCursor();
    void StartCursorAnimation();

    /// True while a blink routine runs; for tests and tools.
    bool IsBlinking() const { return static_cast<bool>(_cursorAnimationRoutine); }

    static void Describe(engine::TypeBuilder<CursorHandler>& type)
    {
        type.Field("_cursorTemplate", &CursorHandler::_cursorTemplate);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Blink();

    engine::Ref<engine::GameObject> _cursorTemplate;
    engine::RoutineHandle _cursorAnimationRoutine;
};

} // namespace game
