/*
 * Carries a tweened Vector3 to and from one property of a Transform. Read and Write use the
 * tween's form of the value, in which a single axis travels in x, while Whole and SetWhole choose
 * the accessor and must cover the same properties. The Transform is held by plain pointer, so it
 * must be alive whenever these run.
 */
#include "engine/tween/TransformTween.h"

#include "engine/core/Transform.h"

namespace engine
{
namespace
{
float AxisOf(Vector3 v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Builds a new vector rather than writing one field of it in place: a partial store
// followed by a whole read stalls the update of many axis tweens.
Vector3 WithAxis(Vector3 v, int axis, float value)
{
    switch (axis)
    {
        case 0:
            return {value, v.y, v.z};
        case 1:
            return {v.x, value, v.z};
        default:
            return {v.x, v.y, value};
    }
}
} // namespace

// An axis outside 0 to 2, such as 3, becomes AllAxes; otherwise the axis helpers would treat it as
// z.
TransformTween::TransformTween(Transform& transform, TransformProperty property, int axis, Vector3 end, float duration,
                               ValueMode mode)
    : ValueTween(transform, end, duration, mode), _transform(&transform), _property(property),
      _axis(axis >= 0 && axis <= 2 ? axis : AllAxes)
{
}

Vector3 TransformTween::Read() const
{
    const Vector3 v = Whole();
    // For axis 1, a property of (4, 5, 6) reads as (5, 0, 0).
    return _axis == AllAxes ? v : Vector3{AxisOf(v, _axis), 0.0f, 0.0f};
}

void TransformTween::Write(Vector3 value)
{
    if (_axis == AllAxes)
    {
        SetWhole(value);
        return;
    }
    // With axis 1, a current (4, 5, 6) and value.x = 9, this sets (4, 9, 6).
    SetWhole(WithAxis(Whole(), _axis, value.x));
}

Vector3 TransformTween::Whole() const
{
    switch (_property)
    {
        case TransformProperty::Position:
            return _transform->Position();
        case TransformProperty::LocalPosition:
            return _transform->LocalPosition();
        case TransformProperty::LocalScale:
            return _transform->LocalScale();
        case TransformProperty::EulerAngles:
            return _transform->EulerAngles();
    }
    // Reached only for a value outside the enum, for which SetWhole writes nothing.
    return {};
}

void TransformTween::SetWhole(Vector3 value)
{
    switch (_property)
    {
        case TransformProperty::Position:
            _transform->SetPosition(value);
            break;
        case TransformProperty::LocalPosition:
            _transform->SetLocalPosition(value);
            break;
        case TransformProperty::LocalScale:
            _transform->SetLocalScale(value);
            break;
        case TransformProperty::EulerAngles:
            _transform->SetEulerAngles(value);
            break;
    }
}

} // namespace engine
