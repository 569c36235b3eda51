#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/level/CurrentLevelData.h"
#include "game/level/LetterData.h"

namespace game
{

/// The on-screen keyboard panel: slides up when typing begins and away when play starts,
/// offers the go key, and on the first level makes the go key pulse while a letter is typed.
class KeyboardHandler : public engine::Component
{
public:
    void OpenKeyboard();
    void CloseKeyboard();
    void HandleSceneTransition();
    void ActivateKeyPress(LetterData*) { _isKeyPressed = true; }
    void ActivateKeyPress() { _isKeyPressed = true; }
    /// The go key: starts play.
    void ActivateGame();

    /// True while the keyboard is (moving to be) open.
    bool IsOpen() const { return _isOpen; }
    bool IsGoKeyPulsing() const { return _goPulsateTween.IsPlaying(); }

    static void Describe(engine::TypeBuilder<KeyboardHandler>& type)
    {
        type.Field("_hideTransform", &KeyboardHandler::_hideTransform)
            .Field("_currentLevelData", &KeyboardHandler::_currentLevelData)
            .Field("_goKey", &KeyboardHandler::_goKey)
            .Method("ActivateGame", &KeyboardHandler::ActivateGame);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Tutorial();
    void SlideTo(float y);

    engine::Ref<engine::Transform> _hideTransform;
    engine::Ref<CurrentLevelData> _currentLevelData;
    engine::Vector3 _startPosition;
    engine::Ref<engine::Transform> _goKey;
    engine::Tween _goPulsateTween;
    bool _isKeyPressed = false;
    bool _isOpen = false;
};

} // namespace game
