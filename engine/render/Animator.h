#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/AnimationClip.h"

#include <string_view>
#include <vector>

namespace engine
{

/// Plays animation clips on the objects below its own. SetTrigger starts the clip whose
/// trigger has that name from its beginning; the default clip, when set, starts when the
/// animator is first enabled. The pose is applied after Update (in LateUpdate) from scaled
/// game time. Disabling the component stops the figure where it is; enabling it again goes on
/// from there.
class Animator : public Component
{
public:
    /// Starts the clip of that trigger; an unknown trigger is reported as a warning and the
    /// current clip goes on.
    void SetTrigger(std::string_view trigger);
    /// Starts a clip from its beginning.
    void Play(const AnimationClip& clip);

    /// The clip playing, or null.
    const AnimationClip* CurrentClip() const { return _current.Get(); }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    const std::vector<Ref<AnimationClip>>& Clips() const { return _clips; }
    void SetClips(std::vector<Ref<AnimationClip>> clips) { _clips = std::move(clips); }
    void SetDefaultClip(Ref<AnimationClip> clip) { _defaultClip = std::move(clip); }

    static void Describe(TypeBuilder<Animator>& type);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();

    std::vector<Ref<AnimationClip>> _clips;
    Ref<AnimationClip> _defaultClip;
    float _speed = 1.0f;

    Ref<const AnimationClip> _current;
    float _time = 0.0f;
    std::vector<Ref<Transform>> _targets; // per track of the current clip; null where the path is missing
};

} // namespace engine
