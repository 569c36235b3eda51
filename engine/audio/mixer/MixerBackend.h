#pragma once

#include "engine/audio/AudioBackend.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace engine
{

/// Plays sounds through SDL2_mixer: "<folder>/<name>.wav", loaded on first use and kept.
/// Open() starts SDL's audio and opens the device; a missing device or file is logged once
/// and leaves the game silent, never stopped.
class MixerBackend : public AudioBackend
{
public:
    explicit MixerBackend(std::filesystem::path folder);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    /// Opens the audio device; false, with the reason logged, when there is none.
    bool Open();
    void Play(const std::string& name, float volume) override;
    /// Loops on a channel kept for it (the sounds never take it).
    void PlayLoop(const std::string& name, float volume) override;
    void SetLoopVolume(float volume) override;

    /// The loudest sample the device was handed since the last call (0 to 32767): 0 while
    /// nothing sounds or the device is not pulling (a browser's audio still held back).
    static int TakeOutputPeak();

private:
    Mix_Chunk* Chunk(const std::string& name);

    std::filesystem::path _folder;
    bool _open = false;
    std::unordered_map<std::string, Mix_Chunk*> _chunks; // null for a sound that failed to load
};

/// A mixer backend opened on the sounds folder, or null when no device can be opened.
std::unique_ptr<AudioBackend> OpenMixer(const std::filesystem::path& folder);

} // namespace engine
