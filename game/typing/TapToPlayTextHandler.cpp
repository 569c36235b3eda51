/*
 * Keeps a label's transform pulsing for as long as the component lives, and on start either
 * schedules the text to appear or switches it off.
 */
#include "game/typing/TapToPlayTextHandler.h"

#include "engine/tween/Tweens.h"
#include "game/level/PersistentLevelController.h"

namespace game
{
namespace
{
constexpr float ShowDelay = 1.2f;
constexpr float PulseDuration = 1.2f;
} // namespace

void TapToPlayTextHandler::Awake()
{
    _labelText = GetComponent<engine::Text>();
    engine::Tweens::PunchScale(GetTransform(), {0.1f, 0.1f, 0.1f}, PulseDuration, 1, 1.0f).SetLoops(-1);
}

void TapToPlayTextHandler::Start()
{
    if (PersistentLevelController::ESceneLoadType == ESceneLoadType::transition)
    {
        // The method is looked up by its string, which has to match the one registered in
        // Describe.
        Invoke("SetActiveDelayed", ShowDelay);
    }
    else if (_labelText)
    {
        _labelText->SetEnabled(false);
    }
}

void TapToPlayTextHandler::SetActiveDelayed()
{
    if (_labelText)
    {
        _labelText->SetEnabled(true);
    }
}

void TapToPlayTextHandler::OnDestroy()
{
    // The punch loops without end, so it has to be stopped here.
    engine::Tweens::Kill(GetTransform(), false);
}

} // namespace game
