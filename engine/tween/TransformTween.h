#pragma once

#include "engine/tween/ValueTween.h"

namespace engine
{

class Transform;

/// The property of a Transform a TransformTween drives.
enum class TransformProperty
{
    Position,
    LocalPosition,
    LocalScale,
    /// World rotation as Euler angles in degrees.
    EulerAngles,
};

/// A tween of a Transform's position, local position, local scale or rotation, or of one
/// axis (0 = x, 1 = y, 2 = z) of it. An axis tween reads the other axes afresh at every
/// write, so motion on them from elsewhere (a moving parent, another axis tween) is kept.
class TransformTween final : public ValueTween
{
public:
    static constexpr int AllAxes = -1;

    /// `end` is the whole value, or for an axis tween the axis value in x.
    TransformTween(Transform& transform, TransformProperty property, int axis, Vector3 end, float duration,
                   ValueMode mode = ValueMode::Straight);

protected:
    Vector3 Read() const override;
    void Write(Vector3 value) override;

private:
    Vector3 Whole() const;
    void SetWhole(Vector3 value);

    Transform* _transform;
    TransformProperty _property;
    int _axis;
};

} // namespace engine
