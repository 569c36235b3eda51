#pragma once

#include "engine/tween/TweenBase.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine
{

/// The controls shared by the handles Tween and Sequence. A handle does not own its tween:
/// once the tween is killed (or auto-killed after completing) every call on the handle is
/// a no-op and the queries read false, so a caller may keep it as long as it likes.
/// Settings return the handle for chaining; they are meant for a new tween, before it runs.
template <class Self, class Body> class TweenHandle
{
public:
    /// True while the tween exists: created, not killed, not auto-killed after completing.
    bool IsActive() const { return Lock() != nullptr; }
    /// True while it is active, not paused and not complete.
    bool IsPlaying() const
    {
        auto body = Lock();
        return body && body->IsPlaying();
    }
    /// True once it reached its end and still exists (auto-kill off).
    bool IsComplete() const
    {
        auto body = Lock();
        return body && body->IsComplete();
    }

    Self& SetEase(Ease ease)
    {
        return Apply([ease](Body& b) { b.SetEase(ease); });
    }
    /// Seconds before the first loop starts (start values are taken after it).
    Self& SetDelay(float seconds)
    {
        return Apply([seconds](Body& b) { b.SetDelay(seconds); });
    }
    /// count loops in all, -1 for endless.
    Self& SetLoops(int count, LoopType type = LoopType::Restart)
    {
        return Apply([count, type](Body& b) { b.SetLoops(count, type); });
    }
    /// Off: the tween stays after completing, at its end, and can be restarted.
    Self& SetAutoKill(bool autoKill)
    {
        return Apply([autoKill](Body& b) { b.SetAutoKill(autoKill); });
    }
    /// True: runs on real time, unaffected by the time scale.
    Self& SetUpdate(bool unscaled)
    {
        return Apply([unscaled](Body& b) { b.SetUnscaled(unscaled); });
    }
    /// Runs each time the tween completes; not when it is killed without completing, and
    /// never once its target is destroyed.
    Self& OnComplete(std::function<void()> callback)
    {
        return Apply([&callback](Body& b) { b.AddOnComplete(std::move(callback)); });
    }

    /// Pauses; a nested tween is controlled through its sequence and ignores this.
    Self& Pause()
    {
        return Apply([](Body& b) { b.Pause(); });
    }
    /// Resumes a paused tween.
    Self& Play()
    {
        return Apply([](Body& b) { b.Play(); });
    }
    /// Puts the target back to the start values at once and plays from the beginning.
    Self& Restart()
    {
        return Apply([](Body& b) { b.Restart(); });
    }
    /// Stops the tween for good; with complete it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false)
    {
        if (auto body = Lock())
        {
            body->Kill(complete);
        }
    }

protected:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<Body>& body) : _body(body) {}

    /// The tween while it exists.
    std::shared_ptr<Body> Lock() const
    {
        auto body = _body.lock();
        return body && !body->IsKilled() ? body : nullptr;
    }
    template <class F> Self& Apply(F&& f)
    {
        if (auto body = Lock())
        {
            f(*body);
        }
        return static_cast<Self&>(*this);
    }

private:
    std::weak_ptr<Body> _body;
};

} // namespace engine
