#include "engine/tween/SequenceTween.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine
{
namespace
{

/// A point in a sequence that runs callbacks when passed: a tween of zero length whose
/// completion callbacks are the callbacks.
class CallbackPoint : public TweenBase
{
public:
    explicit CallbackPoint(std::function<void()> callback) : TweenBase(nullptr, 0.0)
    {
        AddOnComplete(std::move(callback));
    }

protected:
    bool Startup() override { return true; }
    void ApplyAt(const TweenStep&) override {}
};

} // namespace

void SequenceTween::Append(std::shared_ptr<TweenBase> tween)
{
    Place(Duration(), std::move(tween));
}

void SequenceTween::Join(std::shared_ptr<TweenBase> tween)
{
    Place(_lastStart, std::move(tween));
}

void SequenceTween::Insert(double atTime, std::shared_ptr<TweenBase> tween)
{
    Place(std::max(atTime, 0.0), std::move(tween));
}

void SequenceTween::AppendInterval(double seconds)
{
    _lastStart = Duration();
    SetDuration(Duration() + std::max(seconds, 0.0));
    SetHasContent(HasContent() || Duration() > 0.0);
}

void SequenceTween::AppendCallback(std::function<void()> callback)
{
    Place(Duration(), std::make_shared<CallbackPoint>(std::move(callback)));
}

void SequenceTween::Place(double atTime, std::shared_ptr<TweenBase> tween)
{
    if (!tween || tween->IsKilled() || tween->IsNested() || tween.get() == this)
    {
        Log::Warning("Sequence: only a live tween that is not in a sequence yet can be added; ignored");
        return;
    }
    if (tween->Loops() < 0)
    {
        Log::Warning("Sequence: a tween with endless loops plays its loop once inside a sequence");
        tween->SetLoops(1, tween->GetLoopType());
    }
    tween->MarkNested();
    SetDuration(std::max(Duration(), atTime + tween->Span()));
    SetHasContent(true);
    _lastStart = atTime;
    // Keep the children in start order (equal starts in the order placed).
    auto at = std::upper_bound(_children.begin(), _children.end(), atTime,
                               [](double time, const Child& child) { return time < child.Start; });
    const double begin = atTime + tween->Delay();
    _children.insert(at, Child{atTime, begin, std::move(tween)});
}

void SequenceTween::ApplyAt(const TweenStep& step)
{
    // A new pass over the timeline (the next restart or incremental loop, or a restart) begins
    // with every nested tween back at its beginning, so each completes and calls back again.
    // A yoyo simply turns around.
    const bool newPass =
        step.Loop != _lastLoop && (GetLoopType() != LoopType::Yoyo || _lastLoop < 0 || step.Loop < _lastLoop);
    _lastLoop = step.Loop;
    for (auto it = _children.rbegin(); it != _children.rend(); ++it)
    {
        if (newPass || step.Position < it->Begin)
        {
            it->Tween->Rewind(step.Increments);
        }
    }
    // Ascending start order: where two tweens drive the same value, the later one wins.
    for (const Child& child : _children)
    {
        if (step.Position >= child.Begin)
        {
            child.Tween->Goto(step.Position - child.Begin, step.Increments);
        }
    }
}

} // namespace engine
