/*
 * Turns play requests into backend calls, recording sounds and newly started music in the trace
 * whether or not they are muted. A sound that is heard lowers the music at once, and the end of
 * each frame raises it again by the time passed. The mute setting is read from the preference
 * store on each use, and the static Audio calls reach the current system or do nothing.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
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
    auto [last, first] = _lastPlayed.try_emplace(std::string(name), now);
    // A dropped repeat leaves the stored time alone: with a gap of 0.1 s, calls at 0, 0.06 and
    // 0.12 s play the first and third.
    if (!first && minGapSeconds > 0.0f && now - last->second < minGapSeconds)
    {
        return;
    }
    last->second = now;
    // NaN and infinity become silence, since clamping alone would turn infinity into full volume.
    volume = std::isfinite(volume) ? Mathf::Clamp01(volume) : 0.0f;
    bool muted = IsMuted();
    // Rounded so that traces compare across builds.
    double recorded = std::round(volume * 1000.0) / 1000.0;
    Trace::Record("sound", {{"name", name}, {"volume", recorded}, {"muted", muted}});
    if (_backend && !muted && volume > 0.0f)
    {
        _backend->Play(last->first, volume);
    }
    if (!muted && volume > 0.0f && !_music.empty())
    {
        _duckedAt = now;
        UpdateLoopVolume();
    }
}

void AudioSystem::PlayMusic(std::string_view name, float volume)
{
    volume = std::isfinite(volume) ? Mathf::Clamp01(volume) : 0.0f;
    // Asking for the current music again changes its volume without restarting the loop.
    if (name == _music)
    {
        _musicVolume = volume;
        UpdateLoopVolume();
        return;
    }
    _music = std::string(name);
    _musicVolume = volume;
    Trace::Record("music", {{"name", name}, {"volume", std::round(volume * 1000.0) / 1000.0}, {"muted", IsMuted()}});
    if (_backend)
    {
        // A muted loop still starts, at volume 0, so unmuting only has to raise it.
        _loopVolumeSent = MusicVolumeNow();
        _backend->PlayLoop(_music, _loopVolumeSent);
    }
}

float AudioSystem::MusicVolumeNow() const
{
    if (_music.empty() || IsMuted())
    {
        return 0.0f;
    }
    // Down to DuckShare at a sound, back to the full volume DuckSeconds later.
    const double since = Time::UnscaledTimeExact() - _duckedAt;
    // Halfway through DuckSeconds this is 0.5, midway between the ducked and full volume.
    const float back = static_cast<float>(std::clamp(since / DuckSeconds, 0.0, 1.0));
    return _musicVolume * (DuckShare + (1.0f - DuckShare) * back);
}

void AudioSystem::EndFrame()
{
    UpdateLoopVolume();
}

void AudioSystem::UpdateLoopVolume()
{
    const float now = MusicVolumeNow();
    // Compared with the last volume sent, so small changes add up until they pass the threshold.
    if (_backend && !_music.empty() && std::abs(now - _loopVolumeSent) > 0.005f)
    {
        _loopVolumeSent = now;
        _backend->SetLoopVolume(now);
    }
}

bool AudioSystem::IsMuted() const
{
    return PreferenceStore::GetInt(MutedKey, 0) != 0;
}

void AudioSystem::SetMuted(bool muted)
{
    // Stored first, because the loop volume and any listener asking IsMuted read it back.
    PreferenceStore::SetInt(MutedKey, muted ? 1 : 0);
    UpdateLoopVolume();
    Audio::OnMutedChanged.Raise(muted);
}

void Audio::Play(std::string_view name, float volume, float minGapSeconds)
{
    if (AudioSystem* audio = AudioSystem::Current())
    {
        audio->Play(name, volume, minGapSeconds);
    }
}

void Audio::PlayMusic(std::string_view name, float volume)
{
    if (AudioSystem* audio = AudioSystem::Current())
    {
        audio->PlayMusic(name, volume);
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
