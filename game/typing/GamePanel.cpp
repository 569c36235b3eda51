/*
 * Lets taps on the panel alternate between typing and a closed keyboard. _switchState decides the
 * next tap: true raises OnTypeState, false raises OnCloseKeyboard. Taps count only from
 * OnLevelChangingEnds until the next OnLevelChanging.
 */
#include "game/typing/GamePanel.h"

#include "game/level/Actions.h"
#include "game/level/PersistentLevelController.h"

namespace game
{

void GamePanel::Awake()
{
    // After a reload the keyboard opens by itself, so the first tap has to close it.
    _switchState = PersistentLevelController::ESceneLoadType != ESceneLoadType::reload;
}

void GamePanel::OnEnable()
{
    // Starting play closes the keyboard too, so the next tap must return to typing.
    Actions::OnGameState.Subscribe(this, &GamePanel::EnableSwitchState);
    Actions::OnLevelChanging.Subscribe(this, &GamePanel::LevelChanging);
    Actions::OnLevelChangingEnds.Subscribe(this, &GamePanel::LevelChangingEnds);
}

void GamePanel::OnDisable()
{
    Actions::OnGameState.Unsubscribe(this, &GamePanel::EnableSwitchState);
    Actions::OnLevelChanging.Unsubscribe(this, &GamePanel::LevelChanging);
    Actions::OnLevelChangingEnds.Unsubscribe(this, &GamePanel::LevelChangingEnds);
}

void GamePanel::OnPointerClick(const engine::PointerEventData&)
{
    Tap();
}

void GamePanel::Tap()
{
    if (!_canSwitchGameState)
    {
        return;
    }
    if (_switchState)
    {
        Actions::OnTypeState.Raise();
        _switchState = false;
    }
    else
    {
        Actions::OnCloseKeyboard.Raise();
        _switchState = true;
    }
}

} // namespace game
