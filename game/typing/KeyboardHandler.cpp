/*
 * Slides the keyboard panel between its authored place and the hide transform, and runs the go key
 * hint of level 0. OnTypeState opens the panel, OnGameState and OnCloseKeyboard close it, and a
 * reload opens it at once. SpawnLetter and RemoveLetter only set _isKeyPressed here, which the
 * Tutorial routine waits for and clears.
 */
#include "game/typing/KeyboardHandler.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/level/Actions.h"
#include "game/level/LevelSystem.h"
#include "game/level/PersistentLevelController.h"
#include "game/typing/TextAreaHandler.h"

namespace game
{
namespace
{
constexpr float SlideDuration = 0.75f;
constexpr float TutorialSettle = 0.1f;
// Overloads of ActivateKeyPress as event handlers.
constexpr void (KeyboardHandler::*KeyPressWithLetter)(LetterData*) = &KeyboardHandler::ActivateKeyPress;
constexpr void (KeyboardHandler::*KeyPress)() = &KeyboardHandler::ActivateKeyPress;
} // namespace

void KeyboardHandler::Awake()
{
    engine::Transform& t = GetTransform();
    // Must be read before the move below, since OpenKeyboard slides back to this height.
    _startPosition = t.Position();
    if (_hideTransform)
    {
        t.SetPosition(_hideTransform->Position());
    }
    if (_goKey)
    {
        // Built paused and looping without end; auto-kill is off so that Tutorial can play and
        // rewind the same tween again and again.
        _goPulsateTween = engine::Tweens::PunchScale(*_goKey, {-0.3f, -0.3f, -0.3f}, 0.7f, 1, 1.0f)
                              .SetLoops(-1)
                              .SetAutoKill(false)
                              .Pause();
    }
}

void KeyboardHandler::Start()
{
    HandleSceneTransition();
    if (_currentLevelData && _currentLevelData->CurrentLevel == 0)
    {
        StartCoroutine(Tutorial());
    }
}

void KeyboardHandler::OnEnable()
{
    Actions::OnGameState.Subscribe(this, &KeyboardHandler::CloseKeyboard);
    Actions::OnTypeState.Subscribe(this, &KeyboardHandler::OpenKeyboard);
    Actions::OnCloseKeyboard.Subscribe(this, &KeyboardHandler::CloseKeyboard);
    Actions::OnBeforeChangeSceneType.Subscribe(this, &KeyboardHandler::HandleSceneTransition);
    Actions::SpawnLetter.Subscribe(this, KeyPressWithLetter);
    Actions::RemoveLetter.Subscribe(this, KeyPress);
}

void KeyboardHandler::OnDisable()
{
    Actions::OnGameState.Unsubscribe(this, &KeyboardHandler::CloseKeyboard);
    Actions::OnTypeState.Unsubscribe(this, &KeyboardHandler::OpenKeyboard);
    Actions::OnCloseKeyboard.Unsubscribe(this, &KeyboardHandler::CloseKeyboard);
    Actions::OnBeforeChangeSceneType.Unsubscribe(this, &KeyboardHandler::HandleSceneTransition);
    Actions::SpawnLetter.Unsubscribe(this, KeyPressWithLetter);
    Actions::RemoveLetter.Unsubscribe(this, KeyPress);
}

void KeyboardHandler::OnDestroy()
{
    // The tweens work on these transforms, so they have to end before the transforms go away.
    engine::Tweens::Kill(GetTransform(), false);
    _goPulsateTween.Kill(false);
    if (_goKey)
    {
        engine::Tweens::Kill(*_goKey, false);
    }
}

// Runs from Start and again on OnBeforeChangeSceneType; a load type other than reload leaves the
// panel as it is.
void KeyboardHandler::HandleSceneTransition()
{
    if (PersistentLevelController::ESceneLoadType == ESceneLoadType::reload)
    {
        OpenKeyboard();
    }
}

void KeyboardHandler::SlideTo(float y)
{
    // A new slide starts from wherever the keyboard is.
    engine::Tweens::Kill(GetTransform(), false);
    engine::Tweens::MoveY(GetTransform(), y, SlideDuration).SetEase(engine::Ease::OutExpo);
}

void KeyboardHandler::OpenKeyboard()
{
    // Set at once, not at the end of the slide, so PhysicalKeyboard already takes keys while the
    // panel is moving.
    _isOpen = true;
    SlideTo(_startPosition.y);
}

void KeyboardHandler::CloseKeyboard()
{
    _isOpen = false;
    // Without a hide transform the target is the current height: the panel stays in place, yet
    // counts as closed.
    SlideTo(_hideTransform ? _hideTransform->Position().y : GetTransform().Position().y);
}

void KeyboardHandler::ActivateGame()
{
    Actions::OnGameState.Raise();
}

engine::Routine KeyboardHandler::Tutorial()
{
    // The text area is looked up once, when the routine starts; if none is found, the go key never
    // pulses.
    LevelSystem* levelSystem = LevelSystem::Instance();
    engine::Ref<TextAreaHandler> textArea = levelSystem != nullptr && levelSystem->CurrentLevelController() != nullptr
                                                ? levelSystem->CurrentLevelController()->GetComponent<TextAreaHandler>()
                                                : nullptr;
    co_await engine::WaitUntil{[this] { return _isKeyPressed; }};
    while (true)
    {
        // Cleared before the wait, so a key pressed during it starts another round instead of
        // being lost.
        _isKeyPressed = false;
        // By now the text area has handled the same key, whatever the order of subscribers.
        co_await engine::WaitForSeconds{TutorialSettle};
        // One letter on the row is enough for the pulse; an erase that leaves 0 ends it.
        if (textArea && textArea->GetSpawnedLetterCount() >= 1)
        {
            _goPulsateTween.Play();
        }
        else
        {
            // Restart rewinds before the pause, so the key rests at its normal size and not in
            // mid-punch.
            _goPulsateTween.Restart().Pause();
        }
        co_await engine::NextFrame{};
        co_await engine::WaitUntil{[this] { return _isKeyPressed; }};
    }
}

} // namespace game
