/*
 * Raises the game-start event on a press and hides the pre-game screen from that event's handler,
 * so a start raised elsewhere hides it too.
 */
#include "frame/PressToStart.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "frame/EventManager.h"

namespace frame
{
namespace
{
// Reacts only to the frame in which a press begins, so holding does not count again. All touches
// are checked, as the new one need not be the first.
bool PressedThisFrame()
{
    if (engine::Input::GetMouseButtonDown(0))
    {
        return true;
    }
    for (int i = 0; i < engine::Input::TouchCount(); ++i)
    {
        if (engine::Input::GetTouch(i).Phase == engine::TouchPhase::Began)
        {
            return true;
        }
    }
    return false;
}
} // namespace

void PressToStart::Describe(engine::TypeBuilder<PressToStart>& type)
{
    type.Field("_preGameCanvas", &PressToStart::_preGameCanvas);
}

void PressToStart::OnEnable()
{
    EventManager::OnGameStart.Subscribe(this, &PressToStart::TaskOnGameStart);
}

void PressToStart::OnDisable()
{
    EventManager::OnGameStart.Unsubscribe(this, &PressToStart::TaskOnGameStart);
}

void PressToStart::Update()
{
    // Once the handler has hidden the screen this test fails, so later presses raise nothing.
    if (_preGameCanvas && _preGameCanvas->ActiveInHierarchy() && PressedThisFrame())
    {
        EventManager::GameStartEvent();
    }
}

void PressToStart::TaskOnGameStart()
{
    if (_preGameCanvas)
    {
        _preGameCanvas->SetActive(false);
    }
}

} // namespace frame
