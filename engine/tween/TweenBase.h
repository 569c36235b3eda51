#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <functional>
#include <vector>

namespace engine
{

class Object;

/// Where a tween stands within one loop, handed to the kind of tween that writes values.
struct TweenStep
{
    /// Seconds into the loop, already mirrored on a backward yoyo loop.
    double Position = 0.0;
    /// Position as a share of the loop's duration, in [0, 1] (1 at the end of a zero-length loop).
    float Fraction = 0.0f;
    /// Index of the loop, counting from 0.
    int Loop = 0;
    /// How many whole changes an incremental tween has gained so far (its own and its sequences').
    int Increments = 0;
};

/// The timeline every tween and sequence shares: delay, loops, play state, completion and
/// callbacks. A root tween is advanced by the TweenSystem each frame; a tween placed in a
/// sequence (nested) is driven by its sequence instead, and its own controls are ignored.
///
/// Time on a tween runs from 0 at the end of its delay to duration x loops at its end
/// (never, with endless loops). Start values are taken on first use, after the delay.
class TweenBase
{
public:
    /// A tween of `target` (none for a sequence) with loops of `duration` seconds.
    TweenBase(Object* target, double duration) : _target(target) { SetDuration(duration); }
    virtual ~TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    void SetEase(Ease ease) { _ease = ease; }
    Ease GetEase() const { return _ease; }
    /// Seconds to wait before the first loop; again after Restart.
    void SetDelay(float seconds) { _delay = seconds > 0.0f ? seconds : 0.0f; }
    float Delay() const { return static_cast<float>(_delay); }
    /// count loops in all (1 plays once), or -1 for endless loops. Counts of 0 read as 1.
    void SetLoops(int count, LoopType type);
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    /// With auto-kill off the tween stays after completing and can be restarted.
    void SetAutoKill(bool autoKill) { _autoKill = autoKill; }
    /// Unscaled tweens run on real time: they keep going while the time scale is 0.
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    bool Unscaled() const { return _unscaled; }
    /// Adds a callback run each time the tween reaches its end (not when killed without completing).
    void AddOnComplete(std::function<void()> callback);

    bool IsKilled() const { return _killed; }
    bool IsNested() const { return _nested; }
    bool IsComplete() const { return _complete; }
    bool IsPlaying() const { return _playing && !_complete && !_killed; }

    /// Resumes a paused tween; a completed one stays complete (use Restart).
    void Play();
    void Pause();
    /// Back to the start values at once, then plays again from the beginning (delay included).
    void Restart();
    /// Stops the tween for good. With complete, it first goes to its end (an endless tween
    /// to the end of its current loop) and runs its completion callbacks.
    void Kill(bool complete);

    /// Advances a root tween by dt seconds of its clock; called by the TweenSystem.
    void Advance(double dt);

    /// Length of one loop in seconds.
    double Duration() const { return _duration; }
    /// Delay plus all loops: the room the tween takes inside a sequence (endless loops count once).
    double Span() const;
    /// True when the tween drives that object.
    bool Targets(const Object& object) const { return _target.Get() == &object; }

protected:
    friend class SequenceTween;

    /// Puts the tween at t seconds after its delay, starting it on first use and completing
    /// it (callbacks included) when t reaches its end. Does nothing once its target is gone.
    void Goto(double t, int increments);
    /// Puts a tween that has started back at its beginning without completing it.
    void Rewind(int increments);
    void MarkNested() { _nested = true; }
    /// Fixes the start values before the tween has run (a from-tween does this at once).
    void MarkStarted() { _started = true; }
    bool Started() const { return _started; }
    /// True while the target lives; always for a tween without one.
    bool TargetAlive() const { return !_target.WasAssigned() || _target; }
    const Ref<Object>& Target() const { return _target; }
    void SetDuration(double duration)
    {
        _duration = duration > 0.0 ? duration : 0.0;
        _inverseDuration = _duration > 0.0 ? 1.0 / _duration : 0.0;
    }
    /// While false the tween waits instead of advancing (an empty sequence waits for content).
    void SetHasContent(bool hasContent) { _hasContent = hasContent; }
    bool HasContent() const { return _hasContent; }

    /// Takes the start values from the target; false when the target is gone.
    virtual bool Startup() = 0;
    /// Writes the values of this step.
    virtual void ApplyAt(const TweenStep& step) = 0;
    /// Called when Restart puts the tween back to its beginning.
    virtual void OnRestart() {}

private:
    bool EnsureStarted();
    /// Applies loop `loop` at `position` seconds into it.
    void Step(int loop, double position, bool atEnd, int increments);
    void Complete();
    void RunOnComplete();
    int EffectiveLoops() const;

    Ref<Object> _target;
    double _duration = 0.0;
    // Kept beside the duration: the update multiplies instead of dividing.
    double _inverseDuration = 0.0;
    bool _hasContent = true;
    Ease _ease = Ease::OutQuad;
    double _delay = 0.0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _autoKill = true;
    bool _unscaled = false;
    std::vector<std::function<void()>> _onComplete;

    // Seconds since the start, delay included.
    double _elapsed = 0.0;
    // The loop last applied.
    int _loop = 0;
    bool _started = false;
    bool _playing = true;
    bool _complete = false;
    bool _killed = false;
    bool _nested = false;
};

} // namespace engine
