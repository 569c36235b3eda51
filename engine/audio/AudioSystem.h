#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Event.h"
#include "engine/core/RuntimeSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine
{

/// The sounds of the runtime. Every sound asked for is recorded in the trace (kind "sound",
/// its name, volume and whether it was muted) and handed to the backend, if one is set: a
/// headless run has none, so it opens no audio device and still records what it would play.
/// Muting is kept in the preference store under MutedKey.
///
///     Audio::Play("knockout");
///     Audio::Play("impact", 0.4f, 0.06f);   // at most one impact every 0.06 s
///     Audio::PlayMusic("music", 0.3f);      // a loop under the sounds, kept across scenes
///
/// Music is one loop at a time, recorded as kind "music" when it starts. It follows the mute
/// switch, and every sound heard over it dips it to DuckShare of its volume, coming back over
/// DuckSeconds, so the effects stand out.
class AudioSystem : public RuntimeSystem
{
public:
    static constexpr const char* MutedKey = "SoundMuted";

    /// The current runtime's audio system (made on first use), or null with no runtime.
    static AudioSystem* Current();

    /// Plays the sound at the volume (clamped to 0..1). With a minimum gap, a sound of the same
    /// name asked for sooner than that after the last one (unscaled seconds) is dropped unheard
    /// and unrecorded, so that many at once (a pile of letters landing) stay one.
    void Play(std::string_view name, float volume = 1.0f, float minGapSeconds = 0.0f);

    static constexpr float DuckShare = 0.4f;
    static constexpr float DuckSeconds = 0.6f;

    /// Starts the named loop at the volume (clamped to 0..1); the loop already playing under that
    /// name goes on as it is, so a scene that starts it again does not restart it.
    void PlayMusic(std::string_view name, float volume);
    /// The loop playing, or "" before any.
    const std::string& Music() const { return _music; }
    /// What the loop plays at now: its volume, silenced by muting and dipped under sounds.
    float MusicVolumeNow() const;

    /// Brings a dipped loop back as the frame's time goes on.
    void EndFrame() override;

    /// The player behind the system; null plays nothing.
    void SetBackend(std::unique_ptr<AudioBackend> backend) { _backend = std::move(backend); }
    bool HasBackend() const { return _backend != nullptr; }

    bool IsMuted() const;
    /// Mutes or unmutes, stores the choice and raises Audio::OnMutedChanged.
    void SetMuted(bool muted);

private:
    void UpdateLoopVolume();

    std::unique_ptr<AudioBackend> _backend;
    std::string _music;
    float _musicVolume = 0.0f;
    double _duckedAt = -1.0e9; // unscaled time of the last sound heard over the loop
    float _loopVolumeSent = -1.0f;
    std::unordered_map<std::string, double> _lastPlayed; // unscaled time of each name's last play
};

/// Static facade over the current runtime's AudioSystem; does nothing without a runtime.
class Audio
{
public:
    static void Play(std::string_view name, float volume = 1.0f, float minGapSeconds = 0.0f);
    static void PlayMusic(std::string_view name, float volume);
    static bool IsMuted();
    static void SetMuted(bool muted);

    /// Raised with the new state whenever muting is set, from the game or from outside it (a
    /// web page's own button), so whatever shows the state follows without asking each frame.
    inline static Event<bool> OnMutedChanged{std::string()};
};

} // namespace engine
