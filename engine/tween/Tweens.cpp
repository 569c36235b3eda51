/*
 * Builds tween bodies and hands them to the current runtime's TweenSystem, which advances them
 * from then on. Transform factories go through Of, and getter and setter factories through
 * Through; both end in Start, which registers the body and wraps it in a handle. Sequences skip
 * Start and register directly. No state is kept here, so what a call can do depends on whether a
 * runtime is current at that moment. The two target queries take a separate lookup that works
 * without a tween system.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/FunctionTween.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenSystem.h"

#include <memory>

namespace engine
{
namespace
{

// Axis indices passed to TransformTween; All selects the whole vector instead of one component.
constexpr int X = 0;
constexpr int Y = 1;
constexpr int Z = 2;
constexpr int All = TransformTween::AllAxes;

/// Hands a new tween or sequence to the current runtime's tween system; `what` names it in
/// the error (called only then, so the usual case builds no message).
template <class Body, class What> std::shared_ptr<Body> Register(std::shared_ptr<Body> body, What what)
{
    // Looked up on each call rather than cached, so tweens go to whichever runtime is current now.
    TweenSystem* system = Runtime::CurrentSystem<TweenSystem>();
    if (system == nullptr)
    {
        Log::Error("Tweens: no runtime is running, so the " + what() + " was not made");
        // The callers wrap this null pointer in a Tween or Sequence, which gives the empty handle;
        // the body just built is released.
        return nullptr;
    }
    // The system takes its own share of the body, so the tween does not depend on the caller
    // keeping the returned pointer.
    system->Add(body);
    return body;
}

/// The current runtime's tween system if it has one yet; queries need not create it.
TweenSystem* ExistingSystem()
{
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindSystem<TweenSystem>() : nullptr;
}

// Capturing `target` by reference is enough, because Register calls the naming function, if at
// all, before it returns.
Tween Start(const std::shared_ptr<ValueTween>& body, const Object& target)
{
    return Tween(Register(body, [&target] { return "tween of " + target.Name(); }));
}

Tween Of(Transform& transform, TransformProperty property, int axis, Vector3 end, float duration,
         ValueMode mode = ValueMode::Straight)
{
    return Start(std::make_shared<TransformTween>(transform, property, axis, end, duration, mode), transform);
}

// The end value travels in x whatever the axis is, as ValueTween carries a float in x. MoveY to 5
// therefore passes axis 1 with the end {5, 0, 0}, not {0, 5, 0}.
Tween Of(Transform& transform, TransformProperty property, int axis, float end, float duration)
{
    return Of(transform, property, axis, Vector3{end, 0.0f, 0.0f}, duration);
}

// The owner serves both as the tween's target and as the name in the error message.
Tween Through(Object& owner, FunctionTween::Getter getter, FunctionTween::Setter setter, Vector3 end, float duration)
{
    return Start(std::make_shared<FunctionTween>(owner, std::move(getter), std::move(setter), end, duration), owner);
}

} // namespace

Tween Tweens::Move(Transform& transform, Vector3 end, float duration)
{
    return Of(transform, TransformProperty::Position, All, end, duration);
}

Tween Tweens::MoveX(Transform& transform, float end, float duration)
{
    return Of(transform, TransformProperty::Position, X, end, duration);
}

Tween Tweens::MoveY(Transform& transform, float end, float duration)
{
    return Of(transform, TransformProperty::Position, Y, end, duration);
}

Tween Tweens::MoveZ(Transform& transform, float end, float duration)
{
    return Of(transform, TransformProperty::Position, Z, end, duration);
}

Tween Tweens::LocalMove(Transform& transform, Vector3 end, float duration)
{
    return Of(transform, TransformProperty::LocalPosition, All, end, duration);
}

Tween Tweens::LocalMoveX(Transform& transform, float end, float duration)
{
    return Of(transform, TransformProperty::LocalPosition, X, end, duration);
}

Tween Tweens::LocalMoveY(Transform& transform, float end, float duration)
{
    return Of(transform, TransformProperty::LocalPosition, Y, end, duration);
}

Tween Tweens::LocalMoveZ(Transform& transform, float end, float duration)
{
    return Of(transform, TransformProperty::LocalPosition, Z, end, duration);
}

Tween Tweens::Scale(Transform& transform, Vector3 end, float duration)
{
    return Of(transform, TransformProperty::LocalScale, All, end, duration);
}

Tween Tweens::Scale(Transform& transform, float end, float duration)
{
    return Scale(transform, Vector3{end, end, end}, duration);
}

// ShortestAngles works on each axis by itself: from 90 to 300 the change is -150, not +210. A
// component that passes through the ends of the circle thus never takes the long way.
Tween Tweens::Rotate(Transform& transform, Vector3 endDegrees, float duration)
{
    return Of(transform, TransformProperty::EulerAngles, All, endDegrees, duration, ValueMode::ShortestAngles);
}

Tween Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
{
    // The punch goes in as the end value, which Punch mode uses as an offset from the start rather
    // than as a destination.
    auto body = std::make_shared<TransformTween>(transform, TransformProperty::LocalScale, All, punch, duration,
                                                 ValueMode::Punch);
    // Set on the concrete body before it is wrapped in a Tween. Vibrato times duration, rounded,
    // gives the number of half-waves: 10 over 0.5 seconds makes 5. A vibrato of 0 or less still
    // gives one half-wave.
    body->SetPunch(vibrato, elasticity);
    return Start(body, transform);
}

// Takes functions instead of a rect transform, so this code needs no UI types; it is the Vector2
// form of To with the element as owner.
Tween Tweens::AnchorPos(Object& owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                        Vector2 end, float duration)
{
    return To(owner, std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(Object& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration)
{
    // The adapters carry the float in x both ways. The setter drops y and z, which stay 0 between
    // a start and an end that both have 0 there.
    return Through(
        owner,
        [getter = std::move(getter)] {
            return Vector3{getter(), 0.0f, 0.0f};
        },
        [setter = std::move(setter)](Vector3 v) { setter(v.x); }, {end, 0.0f, 0.0f}, duration);
}

Tween Tweens::To(Object& owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float duration)
{
    // Same scheme as the float form: widened to a Vector3 for the tween, cut back to x and y for
    // the setter.
    return Through(
        owner, [getter = std::move(getter)] { return Vector3{getter()}; },
        [setter = std::move(setter)](Vector3 v) { setter(v.XY()); }, Vector3{end}, duration);
}

Tween Tweens::To(Object& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration)
{
    return Through(owner, std::move(getter), std::move(setter), end, duration);
}

Sequence Tweens::NewSequence()
{
    return Sequence(Register(std::make_shared<SequenceTween>(), [] { return std::string("sequence"); }));
}

bool Tweens::IsTweening(const Object& target)
{
    TweenSystem* system = ExistingSystem();
    return system != nullptr && system->IsTweening(target);
}

// Without a tween system there is nothing to kill, so the answer is 0 and no system is made for
// it.
int Tweens::Kill(const Object& target, bool complete)
{
    TweenSystem* system = ExistingSystem();
    return system != nullptr ? system->KillTweensOf(target, complete) : 0;
}

} // namespace engine
