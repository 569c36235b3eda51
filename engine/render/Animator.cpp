/*
 * Plays one clip at a time by moving a clock and writing sampled values into transforms. Play
 * resolves the track paths once into _targets, and LateUpdate then advances and wraps the clock
 * before Apply samples the tracks. Tracks and targets are matched by index alone, so both must
 * keep the same order.
 */
#include "engine/render/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine
{
void Animator::Describe(TypeBuilder<Animator>& type)
{
    type.Field("_clips", &Animator::_clips)
        .Field("_defaultClip", &Animator::_defaultClip)
        .Field("_speed", &Animator::_speed);
}

void Animator::SetTrigger(std::string_view trigger)
{
    // When several clips share a trigger, the first in the list plays; empty references are
    // skipped.
    for (const auto& clip : _clips)
    {
        if (clip && clip->Trigger() == trigger)
        {
            Play(*clip);
            return;
        }
    }
    Log::Warning("Animator on '" + GetGameObject().Name() + "': no clip has the trigger '" + std::string(trigger) +
                 "'");
}

void Animator::Play(const AnimationClip& clip)
{
    _current = Ref<const AnimationClip>(&clip);
    _time = 0.0f;
    _targets.clear();
    for (const auto& track : clip.Tracks())
    {
        Transform* target = GetTransform().FindPath(track.Path);
        if (target == nullptr)
        {
            Log::Warning("Animator on '" + GetGameObject().Name() + "': clip '" + clip.Name() + "' animates '" +
                         track.Path + "', which is not below this object");
        }
        // A missing target is stored as null rather than skipped, or later tracks would drive the
        // wrong objects.
        _targets.emplace_back(target);
    }
}

void Animator::OnEnable()
{
    // Only when nothing has been played yet, so enabling again resumes the current clip instead of
    // restarting the default one.
    if (!_current && _defaultClip)
    {
        Play(*_defaultClip);
    }
}

void Animator::LateUpdate()
{
    if (!_current)
    {
        return;
    }
    _time += Time::DeltaTime() * _speed;
    float length = _current->Length();
    // A length of 0 must not reach fmod, which would return NaN. A clip that does not loop runs
    // past its end, where Sample holds the last key.
    if (_current->Loop() && length > 0.0f)
    {
        // Wrapped here rather than when sampling, so the clock keeps its precision over long runs.
        _time = std::fmod(_time, length);
        // fmod keeps the sign: played backwards, the clock must wrap to the clip's end.
        if (_time < 0.0f)
        {
            // With a length of 2, a clock at -0.5 becomes 1.5.
            _time += length;
        }
    }
    Apply();
}

void Animator::Apply()
{
    const auto& tracks = _current->Tracks();
    // The second bound keeps the index valid if the clip has gained tracks since Play.
    for (std::size_t i = 0; i < tracks.size() && i < _targets.size(); ++i)
    {
        Transform* target = _targets[i].Get();
        if (target == nullptr)
        {
            continue;
        }
        Vector3 value = tracks[i].Sample(_time);
        switch (tracks[i].Target)
        {
            case AnimationClip::Channel::Position:
                target->SetLocalPosition(value);
                break;
            case AnimationClip::Channel::Rotation:
                // The track holds only the z angle, so local x and y angles are set to 0.
                target->SetLocalEulerAngles({0.0f, 0.0f, value.z});
                break;
            case AnimationClip::Channel::Scale:
                target->SetLocalScale(value);
                break;
        }
    }
}

} // namespace engine
