/*
 * Moves the typing cursor and blinks it with a coroutine. OnTypeState starts the blink,
 * OnGameState ends it and hides the cursor, and SetCursorPosition moves this object. The routine
 * handle is the shared state: a start replaces it, and a stop empties it so that IsBlinking turns
 * false.
 */
#include "game/typing/CursorHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/Actions.h"
#include "game/level/PersistentLevelController.h"

namespace game
{
namespace
{
// In seconds: 0.6 shown and 0.6 hidden make a full blink of 1.2.
constexpr float BlinkHalfPeriod = 0.6f;
}

void CursorHandler::Start()
{
    // After a reload the blink begins here, without waiting for OnTypeState.
    if (PersistentLevelController::ESceneLoadType == ESceneLoadType::reload)
    {
        StartCursorAnimation();
    }
}

void CursorHandler::OnEnable()
{
    Actions::OnTypeState.Subscribe(this, &CursorHandler::ActivateCursor);
    Actions::OnGameState.Subscribe(this, &CursorHandler::DeactivateCursor);
    Actions::SetCursorPosition.Subscribe(this, &CursorHandler::ChangeCursorPosition);
}

void CursorHandler::OnDisable()
{
    Actions::OnTypeState.Unsubscribe(this, &CursorHandler::ActivateCursor);
    Actions::OnGameState.Unsubscribe(this, &CursorHandler::DeactivateCursor);
    Actions::SetCursorPosition.Unsubscribe(this, &CursorHandler::ChangeCursorPosition);
}

void CursorHandler::ChangeCursorPosition(engine::Vector3 position)
{
    GetTransform().SetPosition(position);
}

void CursorHandler::ActivateCursor()
{
    StartCursorAnimation();
}

void CursorHandler::DeactivateCursor()
{
    // The routine may be stopped in its visible half, so the cursor has to be hidden here as well.
    if (_cursorTemplate)
    {
        _cursorTemplate->SetActive(false);
    }
    StopCoroutine(_cursorAnimationRoutine);
    _cursorAnimationRoutine = {};
}

void CursorHandler::StartCursorAnimation()
{
    // Stop the running blink first: at most one blink routine at any time.
    StopCoroutine(_cursorAnimationRoutine);
    _cursorAnimationRoutine = StartCoroutine(Blink());
}

// Has no end of its own and runs until its handle is stopped. The template is checked again after
// each wait, as it may have gone in the meantime.
engine::Routine CursorHandler::Blink()
{
    while (true)
    {
        if (_cursorTemplate)
        {
            _cursorTemplate->SetActive(true);
        }
        co_await engine::WaitForSeconds{BlinkHalfPeriod};
        if (_cursorTemplate)
        {
            _cursorTemplate->SetActive(false);
        }
        co_await engine::WaitForSeconds{BlinkHalfPeriod};
    }
}

} // namespace game
