/*
 * Plays the star row of the level-up banner as one timed routine. Awake hides the labels, and
 * OnLevelEnd starts LightUp with the count the scorer holds at that moment, so the scorer must
 * have its result before this handler runs.
 */
#include "game/presentation/BannerStars.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/level/Actions.h"

#include <string>

namespace game
{

void BannerStars::Awake()
{
    for (const auto& label : _starLabels)
    {
        if (label)
        {
            label->SetEnabled(false);
        }
    }
}

void BannerStars::OnEnable()
{
    Actions::OnLevelEnd.Subscribe(this, &BannerStars::BannerStarted);
}

void BannerStars::OnDisable()
{
    Actions::OnLevelEnd.Unsubscribe(this, &BannerStars::BannerStarted);
}

void BannerStars::OnDestroy()
{
    for (const auto& label : _starLabels)
    {
        if (label)
        {
            engine::Tweens::Kill(label->GetTransform(), false);
        }
    }
}

void BannerStars::BannerStarted()
{
    // A second banner start cancels the first run, so two routines do not light the same labels.
    StopAllCoroutines();
    StartCoroutine(LightUp(_scorer ? _scorer->Earned() : 0));
}

engine::Routine BannerStars::LightUp(int earned)
{
    for (const auto& label : _starLabels)
    {
        if (label)
        {
            label->SetColor(_dimColor);
            label->SetEnabled(true);
        }
    }
    co_await engine::WaitForSeconds{FirstStarAfter};
    // Three earned stars light at about 0.5, 0.8 and 1.1 seconds and the burst follows at 1.4. A
    // count above the number of labels is cut to it.
    for (int i = 0; i < earned && i < static_cast<int>(_starLabels.size()); ++i)
    {
        if (const auto& label = _starLabels[static_cast<std::size_t>(i)])
        {
            label->SetColor(_litColor);
            engine::Tweens::PunchScale(label->GetTransform(), {0.5f, 0.5f, 0.5f}, 0.3f, 1, 1.0f);
        }
        engine::Audio::Play("star" + std::to_string(i + 1), 0.8f);
        co_await engine::WaitForSeconds{StarEvery};
    }
    if (earned > 0 && _burst)
    {
        _burst->Play();
    }
}

} // namespace game
