#include "engine/tween/TweenSystem.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine
{

void TweenSystem::AfterRoutines()
{
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    // Callbacks may add tweens (appended past `count`, first advanced next frame) and kill
    // any; entries are only removed below, so indices and pointers stay valid here.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        TweenBase* tween = _tweens[i].get();
        if (Live(*tween))
        {
            tween->Advance(tween->Unscaled() ? unscaled : scaled);
        }
    }
    std::erase_if(_tweens, [](const std::shared_ptr<TweenBase>& tween) { return !Live(*tween); });
}

void TweenSystem::Add(std::shared_ptr<TweenBase> tween)
{
    _tweens.push_back(std::move(tween));
}

bool TweenSystem::IsTweening(const Object& target) const
{
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&target](const std::shared_ptr<TweenBase>& t) { return Live(*t) && t->Targets(target); });
}

int TweenSystem::KillTweensOf(const Object& target, bool complete)
{
    int killed = 0;
    // By index and re-reading the size: completion callbacks may add tweens.
    for (std::size_t i = 0; i < _tweens.size(); ++i)
    {
        std::shared_ptr<TweenBase> tween = _tweens[i];
        if (Live(*tween) && tween->Targets(target))
        {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

std::size_t TweenSystem::ActiveCount() const
{
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<TweenBase>& t) { return Live(*t); }));
}

} // namespace engine
