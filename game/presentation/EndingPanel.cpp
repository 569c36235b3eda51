/*
 * Shows the closing panel when OnLevelEnd arrives for the last level in the list. BannerStarted
 * takes the cleared level and the star total from the scorer, so both must be up to date before
 * the event reaches it.
 */
#include "game/presentation/EndingPanel.h"

#include "engine/audio/AudioSystem.h"
#include "engine/tween/Tweens.h"
#include "game/level/Actions.h"
#include "game/level/LevelStars.h"
#include "game/level/LevelSystem.h"

namespace game
{

std::string EndingPanel::StarsLine(int total, int levels)
{
    return "\u2605 " + std::to_string(total) + " of " + std::to_string(levels * LevelStars::MostStars);
}

void EndingPanel::OnEnable()
{
    Actions::OnLevelEnd.Subscribe(this, &EndingPanel::BannerStarted);
}

void EndingPanel::OnDisable()
{
    Actions::OnLevelEnd.Unsubscribe(this, &EndingPanel::BannerStarted);
}

void EndingPanel::OnDestroy()
{
    if (_panel)
    {
        engine::Tweens::Kill(_panel->GetTransform(), false);
    }
}

void EndingPanel::BannerStarted()
{
    LevelSystem* levels = LevelSystem::Instance();
    // Levels are counted from zero: in a list of 25, a ClearedLevel() of 24 opens the panel.
    if (!_scorer || !_panel || levels == nullptr || _scorer->ClearedLevel() != levels->LevelCount() - 1)
    {
        return;
    }
    // The text is optional; without it the panel still opens.
    if (_starsText)
    {
        _starsText->SetText(StarsLine(_scorer->Total(), levels->LevelCount()));
    }
    _panel->SetActive(true);
    engine::Tweens::PunchScale(_panel->GetTransform(), {0.15f, 0.15f, 0.15f}, 0.5f, 2, 1.0f);
    engine::Audio::Play("ending", 0.9f);
}

} // namespace game
