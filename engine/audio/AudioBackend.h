#pragma once

#include <string>

namespace engine
{

/// What actually makes a sound heard: a device player behind the audio system. The audio
/// system decides what is played (mute, spacing) and records it; a backend only plays.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    /// Plays the named sound once at a volume in 0..1, over whatever else is playing.
    virtual void Play(const std::string& name, float volume) = 0;
    /// Plays the named sound over and over, on a voice of its own, replacing any loop before it.
    virtual void PlayLoop(const std::string& name, float volume) = 0;
    /// Sets the volume of the loop playing now (0 silences it without stopping it).
    virtual void SetLoopVolume(float volume) = 0;
};

} // namespace engine
