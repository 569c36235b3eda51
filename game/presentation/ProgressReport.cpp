/*
 * Turns level events into analytics calls, each named after the current level index. Start reports
 * a level that came in, a return to typing after a throw reports a fail, and the scorer's OnScored
 * reports the clear with its details. The go key only sets the flag that tells a retry from the
 * first opening of the keyboard.
 */
#include "game/presentation/ProgressReport.h"

#include "game/level/Actions.h"
#include "game/level/PersistentLevelController.h"
#include "sdk/Services.h"

#include <cstdio>

namespace game
{

std::string ProgressReport::ProgressionName(int levelIndex)
{
    // Pads to three digits: 7 gives Game:Level_007, while 1234 keeps all four. Any int fits the
    // buffer.
    char name[32];
    std::snprintf(name, sizeof name, "Game:Level_%03d", levelIndex);
    return name;
}

void ProgressReport::OnEnable()
{
    Actions::OnGameState.Subscribe(this, &ProgressReport::Thrown);
    Actions::OnTypeState.Subscribe(this, &ProgressReport::BackToTyping);
    if (_scorer)
    {
        _scorer->OnScored.Subscribe(this, &ProgressReport::Scored);
    }
}

void ProgressReport::OnDisable()
{
    Actions::OnGameState.Unsubscribe(this, &ProgressReport::Thrown);
    Actions::OnTypeState.Unsubscribe(this, &ProgressReport::BackToTyping);
    if (_scorer)
    {
        _scorer->OnScored.Unsubscribe(this, &ProgressReport::Scored);
    }
}

void ProgressReport::Start()
{
    // A level that came in; a reload for typing or a retry is the same level going on.
    if (PersistentLevelController::ESceneLoadType == ESceneLoadType::transition)
    {
        sdk::Services::Analytics().AddProgressionEvent(sdk::ProgressionStatus::Start, ProgressionName(Level()));
    }
}

void ProgressReport::BackToTyping()
{
    if (_thrown)
    {
        sdk::Services::Analytics().AddProgressionEvent(sdk::ProgressionStatus::Fail, ProgressionName(Level()));
    }
}

void ProgressReport::Scored(int stars)
{
    // OnScored is raised before the level index advances, so Level() still names the cleared
    // level.
    const std::string name = ProgressionName(Level());
    sdk::AnalyticsService& analytics = sdk::Services::Analytics();
    analytics.AddProgressionEvent(sdk::ProgressionStatus::Complete, name);
    analytics.AddDesignEvent(name + ":Stars", stars);
    analytics.AddDesignEvent(name + ":Letters", _scorer ? _scorer->LettersUsed() : 0);
}

} // namespace game
