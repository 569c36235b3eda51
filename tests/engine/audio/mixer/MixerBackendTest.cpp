#include "engine/audio/mixer/MixerBackend.h"

#include <SDL.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
using engine::MixerBackend;
namespace fs = std::filesystem;

// A 16-bit stereo WAV of a square wave at that amplitude, half a second long.
void WriteTone(const fs::path& file, std::int16_t amplitude)
{
    constexpr std::uint32_t Rate = 44100;
    std::vector<std::int16_t> samples;
    for (std::uint32_t i = 0; i < Rate / 2; ++i)
    {
        const std::int16_t s = (i / 50) % 2 == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
        samples.insert(samples.end(), {s, s});
    }
    const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::ofstream out(file, std::ios::binary);
    auto put = [&out](auto value) { out.write(reinterpret_cast<const char*>(&value), sizeof(value)); };
    out.write("RIFF", 4);
    put(std::uint32_t{36 + bytes});
    out.write("WAVEfmt ", 8);
    put(std::uint32_t{16});
    put(std::uint16_t{1}); // PCM
    put(std::uint16_t{2});
    put(Rate);
    put(std::uint32_t{Rate * 4});
    put(std::uint16_t{4});
    put(std::uint16_t{16});
    out.write("data", 4);
    put(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// The loudest sample the device is handed once what was mixed before has gone out.
int SettledPeak()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    MixerBackend::TakeOutputPeak();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return MixerBackend::TakeOutputPeak();
}

TEST(MixerBackendTest, TheOutputPeakFollowsWhatTheDeviceIsHanded)
{
    // SDL's dummy audio device mixes in real time with no sound card.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path folder = fs::temp_directory_path() / "typedrop-mixer-test";
    fs::create_directories(folder);
    WriteTone(folder / "tone.wav", 20000);
    {
        MixerBackend mixer(folder);
        ASSERT_TRUE(mixer.Open());
        EXPECT_EQ(SettledPeak(), 0) << "nothing plays yet";
        mixer.PlayLoop("tone", 1.0f);
        EXPECT_EQ(SettledPeak(), 20000);
        mixer.SetLoopVolume(0.5f);
        EXPECT_EQ(SettledPeak(), 10000);
        mixer.SetLoopVolume(0.0f);
        EXPECT_EQ(SettledPeak(), 0) << "the loop is silenced";
    }
    fs::remove_all(folder);
}

} // namespace
