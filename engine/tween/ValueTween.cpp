#include "engine/tween/ValueTween.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{

ValueTween::ValueTween(Object& target, Vector3 end, float duration, ValueMode mode)
    : TweenBase(&target, duration), _end(end), _mode(mode)
{
}

void ValueTween::SetPunch(int vibrato, float elasticity)
{
    _vibrato = std::max(vibrato, 0);
    _elasticity = Mathf::Clamp01(elasticity);
}

bool ValueTween::CanJump() const
{
    if (!TargetAlive())
    {
        return false;
    }
    if (_mode == ValueMode::Punch)
    {
        Log::Warning("Tween: a punch has no from value; From ignored on the tween of " + Target()->Name());
        return false;
    }
    // Only before the first update: afterwards the start values are in use.
    return !Started();
}

void ValueTween::From()
{
    if (!CanJump())
    {
        return;
    }
    Vector3 current = Read();
    SetRange(ResolvedEnd(current), current);
    Write(_start);
    MarkStarted();
}

void ValueTween::From(Vector3 start)
{
    if (!CanJump())
    {
        return;
    }
    Vector3 current = Read();
    SetRange(start, ResolvedEnd(current));
    Write(_start);
    MarkStarted();
}

bool ValueTween::Startup()
{
    // Only reached through Goto and Kill, which checked the target just before.
    Vector3 current = Read();
    if (_mode == ValueMode::Punch)
    {
        _start = current;
        _change = _end;
    }
    else
    {
        SetRange(current, ResolvedEnd(current));
    }
    return true;
}

void ValueTween::SetRange(Vector3 start, Vector3 end)
{
    _start = start;
    if (_mode == ValueMode::ShortestAngles && !_relative)
    {
        _change = {Mathf::DeltaAngle(start.x, end.x), Mathf::DeltaAngle(start.y, end.y),
                   Mathf::DeltaAngle(start.z, end.z)};
    }
    else
    {
        // A relative rotation turns by the amount given, the full way.
        _change = end - start;
    }
}

void ValueTween::ApplyAt(const TweenStep& step)
{
    // Goto checked the target before its first step, but one Goto may take two steps, and the
    // setter of a FunctionTween run by the first may unload its owner (Runtime::LoadSceneNow).
    if (!TargetAlive())
    {
        return;
    }
    const float eased = Evaluate(GetEase(), step.Fraction);
    if (_mode == ValueMode::Punch)
    {
        Write(_start + PunchOffset(eased));
    }
    else
    {
        Write(_start + _change * (static_cast<float>(step.Increments) + eased));
    }
}

Vector3 ValueTween::PunchOffset(float eased) const
{
    // Half-waves of a sine under a linearly falling envelope: zero at both ends, so the
    // value starts and ends on the start value. Swings opposite to the punch are scaled by
    // the elasticity.
    const float halfWaves = std::max(1.0f, std::round(static_cast<float>(_vibrato * Duration())));
    float wave = std::sin(std::numbers::pi_v<float> * halfWaves * eased);
    if (wave < 0.0f)
    {
        wave *= _elasticity;
    }
    if (eased >= 1.0f)
    {
        wave = 0.0f;
    }
    return _change * ((1.0f - eased) * wave);
}

} // namespace engine
