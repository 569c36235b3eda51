#pragma once

#include "engine/core/Vector3.h"
#include "engine/tween/TweenBase.h"

namespace engine
{

/// How a ValueTween turns progress into a value.
enum class ValueMode
{
    /// start + (end - start) x eased progress.
    Straight,
    /// Euler angles in degrees: each axis turns the shortest way to its end angle.
    ShortestAngles,
    /// A damped oscillation around the start value that ends back on it; the end value
    /// given to the tween is the punch (the largest offset).
    Punch,
};

/// A tween of one value of one target object. Values are carried as Vector3: a float in x,
/// a Vector2 in x and y. Derived types read and write the value (TransformTween,
/// FunctionTween); they are only asked to while the target lives.
class ValueTween : public TweenBase
{
public:
    ValueTween(Object& target, Vector3 end, float duration, ValueMode mode);

    /// Sets how a punch oscillates: vibrato swings per second, elasticity in [0, 1] how far
    /// the back swings go past the start (0: only between start and punch).
    void SetPunch(int vibrato, float elasticity);
    /// The end value counts from the start value (end = start + given value).
    void SetRelative(bool relative) { _relative = relative; }
    /// Turns this into a from-tween: the target jumps to the given end value now and tweens
    /// back to the value it had. Ignored by punches and by tweens that have already run.
    void From();
    /// The target jumps to `start` now and tweens from there to the end value.
    void From(Vector3 start);

protected:
    /// The target's current value.
    virtual Vector3 Read() const = 0;
    virtual void Write(Vector3 value) = 0;

    bool Startup() override;
    void ApplyAt(const TweenStep& step) override;

private:
    /// Fixes start and change from a start and an end value.
    void SetRange(Vector3 start, Vector3 end);
    /// The end value as given or, when relative, counted from `base`.
    Vector3 ResolvedEnd(Vector3 base) const { return _relative ? base + _end : _end; }
    bool CanJump() const;
    Vector3 PunchOffset(float eased) const;

    Vector3 _end;
    ValueMode _mode;
    bool _relative = false;
    Vector3 _start;
    Vector3 _change;
    int _vibrato = 10;
    float _elasticity = 1.0f;
};

} // namespace engine
