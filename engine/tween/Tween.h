#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTween.h"

namespace engine
{

/// A handle on one value tween, as made by Tweens (for example Tweens::MoveY). Cheap to
/// copy; an empty or ended handle ignores every call. See TweenHandle for the controls.
///
///     Tweens::MoveY(transform, 3.0f, 0.75f).SetEase(Ease::OutExpo).OnComplete([] { ... });
class Tween : public TweenHandle<Tween, ValueTween>
{
public:
    /// An empty handle.
    Tween() = default;
    explicit Tween(const std::shared_ptr<ValueTween>& body) : TweenHandle(body) {}

    /// Makes it a from-tween: the target jumps to the tween's end value now and tweens back
    /// to where it was. Call right after creating the tween (after SetRelative, if any).
    Tween& From()
    {
        return Apply([](ValueTween& t) { t.From(); });
    }
    /// The target jumps to `start` now and tweens from there to the end value.
    Tween& From(float start) { return From(Vector3{start, 0.0f, 0.0f}); }
    Tween& From(Vector2 start) { return From(Vector3{start}); }
    Tween& From(Vector3 start)
    {
        return Apply([start](ValueTween& t) { t.From(start); });
    }
    /// The end value counts from the start value: MoveX(t, 1, 1).SetRelative() moves by +1.
    Tween& SetRelative(bool relative = true)
    {
        return Apply([relative](ValueTween& t) { t.SetRelative(relative); });
    }

private:
    friend class Sequence;
};

} // namespace engine
