#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine
{

class Object;
class Transform;

/// Makes tweens and sequences on the current runtime's TweenSystem. Every tween starts
/// playing at once (chain .Pause() to create it paused) with ease-out-quad, no delay, one
/// loop and auto-kill on; it advances first in the next tween update. Transform tweens
/// target the Transform: Tweens::Kill(transform) and IsTweening(transform) find them.
/// Start values are read from the target when the tween starts (after its delay).
///
/// Without a running runtime nothing is made: the error is logged and an empty handle
/// returned.
class Tweens
{
public:
    /// World position.
    static Tween Move(Transform& transform, Vector3 end, float duration);
    /// One axis of the world position; the other two are read afresh at every write, so
    /// other motion on them (a moving parent, another axis tween) is kept.
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);

    /// Position relative to the parent.
    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);

    /// Local scale; the float form scales all three axes to `end`.
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);

    /// World rotation to the Euler angles `endDegrees`, each axis the shortest way
    /// (350 to 10 turns +20 through 0). With SetRelative it turns by the angles given instead.
    static Tween Rotate(Transform& transform, Vector3 endDegrees, float duration);

    /// Shakes the local scale around its start value by up to `punch`, and ends on the start
    /// value: `vibrato` swings per second (at least one), `elasticity` in [0, 1] how far the
    /// back swings go past the start.
    static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);

    /// A UI element's anchored position through its getter and setter; `owner` (the element's
    /// rect transform) is the target: liveness, Kill and IsTweening go by it.
    static Tween AnchorPos(Object& owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                           Vector2 end, float duration);

    /// Any value through a getter and a setter, called only while `owner` lives; `owner` is
    /// the target for Kill and IsTweening.
    static Tween To(Object& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(Object& owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float duration);
    static Tween To(Object& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);

    /// A new, empty sequence; it starts playing by itself once something is added.
    static Sequence NewSequence();

    /// TweenSystem::IsTweening and KillTweensOf on the current runtime (false and 0 without one).
    static bool IsTweening(const Object& target);
    static int Kill(const Object& target, bool complete = false);
};

} // namespace engine
