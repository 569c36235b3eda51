/*
 * Applies the application settings on creation and keeps the latest level result in didWin, which
 * SDKManager reads when the scene ends.
 */
#include "frame/GameManager.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "frame/EventManager.h"

namespace frame
{

void GameManager::Describe(engine::TypeBuilder<GameManager>& type)
{
    type.Field("hasTutorial", &GameManager::hasTutorial);
}

void GameManager::Awake()
{
    engine::Application::SetTargetFrameRate(FrameRate);
    engine::Input::SetMultiTouchEnabled(false);
    // A live holder keeps the slot; a further game manager still applies the settings and
    // subscribes.
    if (!instance)
    {
        instance = this;
    }
    EventSetter(true);
}

void GameManager::Start()
{
    didWin = false;
}

void GameManager::OnDisable()
{
    EventSetter(false);
}

void GameManager::WinGameManager()
{
    didWin = true;
}

void GameManager::LoseGameManager()
{
    didWin = false;
}

// Both directions sit in one method so the lists stay matched: a subscription added above needs
// its counterpart below.
void GameManager::EventSetter(bool enable)
{
    if (enable)
    {
        EventManager::OnWin.Subscribe(this, &GameManager::WinGameManager);
        EventManager::OnLose.Subscribe(this, &GameManager::LoseGameManager);
    }
    else
    {
        EventManager::OnWin.Unsubscribe(this, &GameManager::WinGameManager);
        EventManager::OnLose.Unsubscribe(this, &GameManager::LoseGameManager);
    }
}

} // namespace frame
