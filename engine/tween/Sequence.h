#pragma once

#include "engine/tween/SequenceTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine
{

/// A handle on a sequence of tweens (made by Tweens::NewSequence). A sequence starts
/// playing by itself as soon as it holds something; tweens added to it are driven by it
/// from then on (their own controls, clock and kills by target no longer apply). Set a
/// tween up before adding it: its delay and loops are read when it is added (endless loops
/// play once). See TweenHandle for the controls.
///
///     Tweens::NewSequence().Append(Tweens::MoveX(t, 1, 0.5f)).Join(Tweens::Scale(t, 2, 0.5f));
class Sequence : public TweenHandle<Sequence, SequenceTween>
{
public:
    /// An empty handle.
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceTween>& body) : TweenHandle(body) {}

    /// Places the tween after everything placed so far.
    Sequence& Append(const Tween& tween)
    {
        return Apply([&tween](SequenceTween& s) { s.Append(tween.Lock()); });
    }
    /// Places the tween at the start of the element placed last, so they run together.
    Sequence& Join(const Tween& tween)
    {
        return Apply([&tween](SequenceTween& s) { s.Join(tween.Lock()); });
    }
    /// Places the tween at `atTime` seconds into the sequence.
    Sequence& Insert(float atTime, const Tween& tween)
    {
        return Apply([atTime, &tween](SequenceTween& s) { s.Insert(atTime, tween.Lock()); });
    }
    /// Adds a pause after everything placed so far.
    Sequence& AppendInterval(float seconds)
    {
        return Apply([seconds](SequenceTween& s) { s.AppendInterval(seconds); });
    }
    /// Adds a callback, run when the sequence passes the end of everything placed so far.
    Sequence& AppendCallback(std::function<void()> callback)
    {
        return Apply([&callback](SequenceTween& s) { s.AppendCallback(std::move(callback)); });
    }
};

} // namespace engine
