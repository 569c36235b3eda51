/*
 * Plays named sounds through an optional backend, records them in the trace and keeps the mute
 * choice in the preference store. The static Audio calls forward to the current runtime's system.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PreferenceStore.h"

#include <cmath>

namespace engine
{

AudioSystem* AudioSystem::Current()
{
    return Runtime::CurrentSystem<AudioSystem>();
}

void AudioSystem::Play(std::string_view name, float volume, float minGapSeconds)
{
    double now = Time::UnscaledTimeExact();
    // try_emplace stores the time for a new name and leaves an existing time untouched, so a first
    // play can't be dropped by the gap.
    auto [last, first] = _lastPlayed.try_emplace(std::string(name), now);
    if (!first && minGapSeconds > 0.0f && now - last->second < minGapSeconds)
    {
        return;
    }
    // Dropped requests don't reach this line, so the gap counts from the last accepted play: with
    // 0.06 after a play at 10.00, 10.04 is dropped and 10.07 plays.
    last->second = now;
    volume = std::isfinite(volume) ? Mathf::Clamp01(volume) : 0.0f;
    bool muted = IsMuted();
    // Rounded so that traces compare across builds.
    double recorded = std::round(volume * 1000.0) / 1000.0;
    Trace::Record("sound", {{"name", name}, {"volume", recorded}, {"muted", muted}});
    if (_backend && !muted && volume > 0.0f)
    {
        _backend->Play(last->first, volume);
    }
}

bool AudioSystem::IsMuted() const
{
    return PreferenceStore::GetInt(MutedKey, 0) != 0;
}

void AudioSystem::SetMuted(bool muted)
{
    // Stored before the event, so listeners calling IsMuted see the new state.
    PreferenceStore::SetInt(MutedKey, muted ? 1 : 0);
    Audio::OnMutedChanged.Raise(muted);
}

void Audio::Play(std::string_view name, float volume, float minGapSeconds)
{
    if (AudioSystem* audio = AudioSystem::Current())
    {
        audio->Play(name, volume, minGapSeconds);
    }
}

bool Audio::IsMuted()
{
    AudioSystem* audio = AudioSystem::Current();
    return audio != nullptr && audio->IsMuted();
}

void Audio::SetMuted(bool muted)
{
    if (AudioSystem* audio = AudioSystem::Current())
    {
        audio->SetMuted(muted);
    }
}

} // namespace engine
