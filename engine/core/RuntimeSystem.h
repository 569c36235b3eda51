#pragma once

namespace engine
{

class Scene;

/// A service of the runtime with work at fixed points of the frame (physics, input, tweens,
/// drawing). Created on first use through Runtime::System<T>() and called in creation order.
class RuntimeSystem
{
public:
    virtual ~RuntimeSystem() = default;

    /// One fixed step of Time::FixedDeltaTime seconds (physics step, then contact hooks).
    virtual void FixedStep(float) {}
    /// A scene of the build list has been built and is about to wake: what its objects will
    /// need during play can be loaded now.
    virtual void SceneBuilt(Scene&) {}
    /// Takes this frame's input snapshot, before Start and Update.
    virtual void PollInput() {}
    /// After routines and delayed calls, before LateUpdate (tweens).
    virtual void AfterRoutines() {}
    /// Draws the frame.
    virtual void Render() {}
    /// After deferred destruction and scene loads: the last step of the frame.
    virtual void EndFrame() {}
};

} // namespace engine
