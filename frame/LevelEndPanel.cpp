/*
 * Turns the two button clicks into the frame's level-end events and shows the panels in answer to
 * those same events. Since the panels listen to the events and not to the clicks, a win or loss
 * raised elsewhere shows them too. Button listeners are added once in Awake, while the event
 * subscriptions follow enabling and disabling.
 */
#include "frame/LevelEndPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "frame/EventManager.h"
#include "frame/PreferenceManager.h"

namespace frame
{

void LevelEndPanel::Describe(engine::TypeBuilder<LevelEndPanel>& type)
{
    type.Field("_winPanel", &LevelEndPanel::_winPanel)
        .Field("_losePanel", &LevelEndPanel::_losePanel)
        .Field("_nextButton", &LevelEndPanel::_nextButton)
        .Field("_retryButton", &LevelEndPanel::_retryButton);
}

void LevelEndPanel::Awake()
{
    if (_nextButton)
    {
        _nextButton->OnClick().AddListener(this, &LevelEndPanel::NextLevel);
    }
    if (_retryButton)
    {
        _retryButton->OnClick().AddListener(this, &LevelEndPanel::RetryLevel);
    }
}

void LevelEndPanel::OnEnable()
{
    EventManager::OnWin.Subscribe(this, &LevelEndPanel::ShowWinUI);
    EventManager::OnLose.Subscribe(this, &LevelEndPanel::ShowLoseUI);
}

void LevelEndPanel::OnDisable()
{
    EventManager::OnWin.Unsubscribe(this, &LevelEndPanel::ShowWinUI);
    EventManager::OnLose.Unsubscribe(this, &LevelEndPanel::ShowLoseUI);
}

void LevelEndPanel::ShowWinUI()
{
    if (_winPanel)
    {
        _winPanel->SetActive(true);
    }
}

void LevelEndPanel::ShowLoseUI()
{
    if (_losePanel)
    {
        _losePanel->SetActive(true);
    }
}

void LevelEndPanel::NextLevel()
{
    // The listener is added only when the button is set, hence no null test. Disabling comes first
    // so that a second click cannot advance the level again.
    _nextButton->SetInteractable(false);
    // Fixed order: OnWin subscribers still read the old number, OnSceneEnd ones the new.
    EventManager::WinEvent();
    PreferenceManager::SetCurrentLevel(PreferenceManager::CurrentLevel() + 1);
    EventManager::SceneEndEvent();
}

void LevelEndPanel::RetryLevel()
{
    _retryButton->SetInteractable(false);
    // The result goes out before the scene end, because SDKManager reads didWin in its scene-end
    // handler.
    EventManager::LoseEvent();
    EventManager::SceneEndEvent();
}

} // namespace frame
