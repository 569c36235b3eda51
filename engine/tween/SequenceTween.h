#pragma once

#include "engine/tween/TweenBase.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{

/// A timeline of nested tweens, each placed at a start time. The sequence owns them and
/// drives them from its own clock (each keeps its own easing; the sequence's easing is not
/// used); its delay, loops and controls apply to all. While it holds nothing (no tween,
/// interval or callback) it waits instead of completing.
///
/// A yoyo sequence plays its whole timeline backward on odd loops; an incremental one adds
/// each nested tween's own change once more per loop.
class SequenceTween : public TweenBase
{
public:
    SequenceTween() : TweenBase(nullptr, 0.0) { SetHasContent(false); }

    /// Places `tween` after everything placed so far. The tween must be live and not nested
    /// yet; from then on the sequence drives it and its own controls are ignored.
    void Append(std::shared_ptr<TweenBase> tween);
    /// Places `tween` at the start time of the element placed last (0 when none).
    void Join(std::shared_ptr<TweenBase> tween);
    /// Places `tween` at `atTime` seconds into the sequence.
    void Insert(double atTime, std::shared_ptr<TweenBase> tween);
    /// Adds a pause of `seconds` after everything placed so far.
    void AppendInterval(double seconds);
    /// Adds a callback run when the sequence passes that point.
    void AppendCallback(std::function<void()> callback);

protected:
    bool Startup() override { return true; }
    void ApplyAt(const TweenStep& step) override;
    void OnRestart() override { _lastLoop = -1; }

private:
    struct Child
    {
        double Start;
        /// When the tween's own delay is over: where its time 0 lies in the sequence. Fixed
        /// when placed, as the sequence's length was: a later SetDelay cannot cut it off.
        double Begin;
        std::shared_ptr<TweenBase> Tween;
    };

    void Place(double atTime, std::shared_ptr<TweenBase> tween);

    std::vector<Child> _children;
    // Start of the element placed last: where Join places the next one.
    double _lastStart = 0.0;
    int _lastLoop = -1;
};

} // namespace engine
