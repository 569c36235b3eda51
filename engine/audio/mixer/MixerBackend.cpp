/*
 * Plays WAV files through SDL2_mixer, from opening the device to releasing it. OpenMixer hands out
 * a backend only once Open has succeeded; Play and PlayLoop then fetch their sample through Chunk,
 * which loads each name once. SDL mixes on its own thread, where NotePeak records the loudest
 * sample for TakeOutputPeak to collect.
 */
#include "engine/audio/mixer/MixerBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace engine
{
namespace
{
constexpr int Frequency = 44100;
constexpr int Channels = 16; // sounds at once; a further one takes no channel and is not heard
constexpr int ChunkSize = 512;
constexpr int LoopChannel = 0; // kept for the music: Mix_PlayChannel(-1, ...) never picks it

// Scales a 0..1 volume to the mixer's 0..128, rounding to nearest: 0.4 gives 51.2, so 51.
int MixVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The loudest sample mixed since it was last taken. The device is one for the process, and its
// mixing runs on the audio thread.
std::atomic<int> OutputPeak{0};

// Runs after each mix; length is in bytes, so 2048 bytes hold 1024 samples, left and right
// interleaved.
void NotePeak(void*, Uint8* stream, int length)
{
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    int peak = 0;
    for (int i = 0; i < length / static_cast<int>(sizeof(Sint16)); ++i)
    {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    int seen = OutputPeak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so a reset to 0 by TakeOutputPeak in between makes this try
    // again and the peak is kept.
    while (peak > seen && !OutputPeak.compare_exchange_weak(seen, peak, std::memory_order_relaxed))
    {
    }
}
} // namespace

MixerBackend::MixerBackend(std::filesystem::path folder) : _folder(std::move(folder)) {}

MixerBackend::~MixerBackend()
{
    if (!_open)
    {
        return;
    }
    // Playback and the callback stop before the chunks are freed, as the audio thread reads them
    // while they sound.
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& [name, chunk] : _chunks)
    {
        if (chunk != nullptr)
        {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Warning(std::string("No sound: SDL audio cannot start: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(Frequency, AUDIO_S16SYS, 2, ChunkSize) != 0)
    {
        Log::Warning(std::string("No sound: the audio device cannot be opened: ") + Mix_GetError());
        // _open stays false here, so the destructor will not undo the SDL start; it has to happen
        // now.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Channels 0 to 16 exist, and reserving one leaves 1 to 16 for sounds.
    Mix_AllocateChannels(Channels + 1);
    Mix_ReserveChannels(1);
    Mix_SetPostMix(NotePeak, nullptr);
    _open = true;
    Log::Info(std::string("Sound: audio device opened (") + SDL_GetCurrentAudioDriver() + ")");
    return true;
}

Mix_Chunk* MixerBackend::Chunk(const std::string& name)
{
    // The null entry stays when loading fails, so a missing file is tried and logged once.
    auto [it, inserted] = _chunks.try_emplace(name, nullptr);
    if (inserted)
    {
        std::filesystem::path file = _folder / (name + ".wav");
        it->second = Mix_LoadWAV(file.string().c_str());
        if (it->second == nullptr)
        {
            Log::Warning("Sound '" + name + "' cannot be played: " + file.string() + ": " + Mix_GetError());
        }
    }
    return it->second;
}

void MixerBackend::Play(const std::string& name, float volume)
{
    Mix_Chunk* chunk = _open ? Chunk(name) : nullptr;
    if (chunk == nullptr)
    {
        return;
    }
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0)
    {
        // A channel keeps the volume of its previous sound, so it is set on each play.
        Mix_Volume(channel, MixVolume(volume));
    }
}

void MixerBackend::PlayLoop(const std::string& name, float volume)
{
    Mix_Chunk* chunk = _open ? Chunk(name) : nullptr;
    if (chunk == nullptr)
    {
        return;
    }
    // Set before the start, so the loop does not begin at the old volume.
    Mix_Volume(LoopChannel, MixVolume(volume));
    Mix_PlayChannel(LoopChannel, chunk, -1);
}

void MixerBackend::SetLoopVolume(float volume)
{
    if (_open)
    {
        Mix_Volume(LoopChannel, MixVolume(volume));
    }
}

int MixerBackend::TakeOutputPeak()
{
    return OutputPeak.exchange(0, std::memory_order_relaxed);
}

std::unique_ptr<AudioBackend> OpenMixer(const std::filesystem::path& folder)
{
    auto mixer = std::make_unique<MixerBackend>(folder);
    if (!mixer->Open())
    {
        return nullptr;
    }
    return mixer;
}

} // namespace engine
