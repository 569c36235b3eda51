#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/tween/TweenBase.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine
{

class Object;

/// Owns and advances the root tweens and sequences of the runtime
/// (Runtime::Current()->System<TweenSystem>()). Tweens advance after routines and delayed
/// calls, each by Time::DeltaTime() or, when set to real time, Time::UnscaledDeltaTime(),
/// in the order they were created. Tweens created during the update start next frame.
///
/// Queries and kills by target see root tweens only: a tween inside a sequence belongs to
/// the sequence.
class TweenSystem : public RuntimeSystem
{
public:
    void AfterRoutines() override;

    /// Takes a new root tween into the update.
    void Add(std::shared_ptr<TweenBase> tween);
    /// True when any live tween drives `target`, playing, paused or complete but kept.
    bool IsTweening(const Object& target) const;
    /// Kills every live tween of `target`; with complete each first jumps to its end and
    /// runs its callbacks. Returns how many were killed.
    int KillTweensOf(const Object& target, bool complete = false);
    /// The number of live root tweens and sequences.
    std::size_t ActiveCount() const;

private:
    static bool Live(const TweenBase& tween) { return !tween.IsKilled() && !tween.IsNested(); }

    std::vector<std::shared_ptr<TweenBase>> _tweens;
};

} // namespace engine
