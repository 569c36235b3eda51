#include "engine/tween/TweenBase.h"

#include <cmath>

namespace engine
{

void TweenBase::SetLoops(int count, LoopType type)
{
    _loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    _loopType = type;
}

void TweenBase::AddOnComplete(std::function<void()> callback)
{
    if (callback)
    {
        _onComplete.push_back(std::move(callback));
    }
}

void TweenBase::Play()
{
    if (!_killed && !_nested)
    {
        _playing = true;
    }
}

void TweenBase::Pause()
{
    if (!_killed && !_nested)
    {
        _playing = false;
    }
}

void TweenBase::Restart()
{
    if (_killed || _nested)
    {
        return;
    }
    _elapsed = 0.0;
    _complete = false;
    _playing = true;
    OnRestart();
    // A tween that has not started yet keeps waiting for its delay before taking start values.
    if (_started || _delay <= 0.0)
    {
        Goto(0.0, 0);
        if (_complete && _autoKill)
        {
            _killed = true;
        }
    }
}

void TweenBase::Kill(bool complete)
{
    if (_killed || _nested)
    {
        return;
    }
    if (complete && !_complete && TargetAlive())
    {
        Complete();
    }
    _killed = true;
}

void TweenBase::Advance(double dt)
{
    if (_killed)
    {
        return;
    }
    if (!TargetAlive())
    {
        // The target was destroyed: stop without touching it or running callbacks.
        _killed = true;
        return;
    }
    if (!_playing || _complete || !_hasContent)
    {
        return;
    }
    _elapsed += dt;
    if (_elapsed < _delay)
    {
        return;
    }
    Goto(_elapsed - _delay, 0);
    // A completion callback may have restarted the tween; only a tween still complete goes.
    if (_complete && _autoKill)
    {
        _killed = true;
    }
}

double TweenBase::Span() const
{
    return _delay + Duration() * (_loops > 0 ? _loops : 1);
}

void TweenBase::Goto(double t, int increments)
{
    if (!TargetAlive() || !EnsureStarted())
    {
        return;
    }
    const double duration = Duration();
    const int loops = EffectiveLoops();
    const bool atEnd = loops > 0 && t >= duration * loops;
    const int loop = atEnd ? loops - 1 : (t > 0.0 ? static_cast<int>(std::floor(t * _inverseDuration)) : 0);
    if (loop > _loop)
    {
        // Moving on to a later loop: the loop under way ends first, so that what happens at
        // its end (nested completions, callbacks of a sequence) is not skipped.
        Step(_loop, duration, true, increments);
    }
    if (atEnd)
    {
        Step(loop, duration, true, increments);
        if (!_complete)
        {
            _complete = true;
            RunOnComplete();
        }
        return;
    }
    Step(loop, t - loop * duration, false, increments);
    _complete = false;
}

void TweenBase::Rewind(int increments)
{
    if (_started && TargetAlive())
    {
        Step(0, 0.0, false, increments);
        _complete = false;
    }
}

bool TweenBase::EnsureStarted()
{
    if (!_started)
    {
        if (!Startup())
        {
            return false;
        }
        _started = true;
    }
    return true;
}

void TweenBase::Step(int loop, double position, bool atEnd, int increments)
{
    const double duration = Duration();
    const bool backward = _loopType == LoopType::Yoyo && loop % 2 == 1;
    TweenStep step;
    step.Position = backward ? duration - position : position;
    if (duration > 0.0)
    {
        step.Fraction = static_cast<float>(step.Position * _inverseDuration);
    }
    else
    {
        step.Fraction = atEnd != backward ? 1.0f : 0.0f;
    }
    step.Loop = loop;
    _loop = loop;
    step.Increments = increments + (_loopType == LoopType::Incremental ? loop : 0);
    ApplyAt(step);
}

void TweenBase::Complete()
{
    if (!EnsureStarted())
    {
        return;
    }
    const int loops = EffectiveLoops();
    if (loops > 0)
    {
        Step(loops - 1, Duration(), true, 0);
    }
    else
    {
        // Endless: the end of the loop under way counts as the end.
        Step(_loop, Duration(), true, 0);
    }
    _complete = true;
    RunOnComplete();
}

void TweenBase::RunOnComplete()
{
    // Run a copy: a callback may add callbacks or kill this tween.
    auto callbacks = _onComplete;
    for (auto& callback : callbacks)
    {
        callback();
    }
}

int TweenBase::EffectiveLoops() const
{
    // A zero-length loop cannot repeat: it plays once and completes at once.
    return Duration() > 0.0 ? _loops : 1;
}

} // namespace engine
