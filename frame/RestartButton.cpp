/*
 * Wires the button on the same object to the scene system's restart; without a live scene system a
 * click does nothing.
 */
#include "frame/RestartButton.h"

#include "engine/ui/Button.h"
#include "frame/SceneSystem.h"

namespace frame
{

void RestartButton::Awake()
{
    _restartButton = GetComponent<engine::Button>();
    if (_restartButton)
    {
        _restartButton->OnClick().AddListener(this, &RestartButton::RestartLevel);
    }
}

void RestartButton::RestartLevel()
{
    if (SceneSystem* scenes = SceneSystem::instance.Get())
    {
        scenes->RestartGame();
    }
}

} // namespace frame
