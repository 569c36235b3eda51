/*
 * Checks sound calls at both ends: the JSON lines written to the trace and the calls that reach
 * the backend. Each fixture test drives the static Audio functions against its own Runtime, whose
 * AudioSystem gets a RecordingBackend that writes into _heard, while the trace writer fills
 * _trace. Muting parts the two, since a muted sound is still traced but does not reach the
 * backend. Tests of gaps and dips move time on by running frames.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/DataFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace engine;

// Stands in for the device: what reached it, in order.
class RecordingBackend : public AudioBackend
{
public:
    explicit RecordingBackend(std::vector<std::string>& heard) : _heard(heard) {}
    void Play(const std::string& name, float volume) override
    {
        // Volumes are noted as whole percents, rounded rather than cut off, because 0.7f is stored
        // slightly below 0.7 and must still read as 70.
        _heard.push_back(name + "@" + std::to_string(static_cast<int>(std::lround(volume * 100))));
    }
    void PlayLoop(const std::string& name, float volume) override
    {
        _heard.push_back("loop " + name + "@" + std::to_string(static_cast<int>(std::lround(volume * 100))));
    }
    void SetLoopVolume(float volume) override
    {
        _heard.push_back("loop@" + std::to_string(static_cast<int>(std::lround(volume * 100))));
    }

private:
    std::vector<std::string>& _heard;
};

class AudioSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Trace::SetWriter([this](const std::string& line) { _trace.push_back(nlohmann::json::parse(line)); });
        _runtime.System<AudioSystem>().SetBackend(std::make_unique<RecordingBackend>(_heard));
    }
    // The writer captures this fixture, so it has to be replaced before the fixture is destroyed,
    // or a later trace line would go through a dangling pointer.
    void TearDown() override { Trace::SetWriter({}); }

    std::vector<nlohmann::json> Sounds() const
    {
        std::vector<nlohmann::json> sounds;
        for (const auto& line : _trace)
        {
            if (line["kind"] == "sound")
            {
                sounds.push_back(line);
            }
        }
        return sounds;
    }

    testing_support::DataFolder _data;
    Runtime _runtime;
    std::vector<std::string> _heard;
    std::vector<nlohmann::json> _trace;
};

TEST_F(AudioSystemTest, EverySoundIsTracedWithItsVolumeAndReachesThePlayer)
{
    Audio::Play("key", 0.7f);
    Audio::Play("go");
    ASSERT_EQ(Sounds().size(), 2u);
    EXPECT_EQ(Sounds()[0]["name"], "key");
    // Widening 0.7f to double gives about 0.69999999, too far from 0.7 for this comparison, so the
    // traced volume has to be the short decimal.
    EXPECT_DOUBLE_EQ(Sounds()[0]["volume"].get<double>(), 0.7);
    EXPECT_EQ(Sounds()[0]["muted"], false);
    EXPECT_EQ(Sounds()[1]["name"], "go");
    EXPECT_EQ(_heard, (std::vector<std::string>{"key@70", "go@100"}));
}

struct VolumeCase
{
    const char* name;
    float asked;
    double recorded;
};

void PrintTo(const VolumeCase& c, std::ostream* os)
{
    *os << c.name;
}

class VolumeTest : public AudioSystemTest, public ::testing::WithParamInterface<VolumeCase>
{
};

TEST_P(VolumeTest, VolumesAreKeptBetweenSilenceAndFull)
{
    Audio::Play("impact", GetParam().asked);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_DOUBLE_EQ(Sounds()[0]["volume"].get<double>(), GetParam().recorded);
}

// NaN compares false against both bounds, so an ordinary clamp would pass it on; the last case
// pins it to silence.
INSTANTIATE_TEST_SUITE_P(Volumes, VolumeTest,
                         ::testing::Values(VolumeCase{"Half", 0.5f, 0.5}, VolumeCase{"AboveFull", 3.0f, 1.0},
                                           VolumeCase{"Negative", -1.0f, 0.0},
                                           VolumeCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(AudioSystemTest, MutingIsStoredAndSilencesThePlayerButNotTheTrace)
{
    Audio::SetMuted(true);
    EXPECT_EQ(PreferenceStore::GetInt(AudioSystem::MutedKey), 1);
    Audio::Play("knockout");
    EXPECT_TRUE(_heard.empty());
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_EQ(Sounds()[0]["muted"], true);

    // A new run reads the choice back from the store.
    PreferenceStore::Reload();
    EXPECT_TRUE(Audio::IsMuted());
    Audio::SetMuted(false);
    Audio::Play("knockout");
    // There is one entry because the knockout played while muted was dropped, not held back for
    // later.
    EXPECT_EQ(_heard, std::vector<std::string>{"knockout@100"});
}

// The music loop starts once however often a scene asks for it, follows the mute switch, and
// dips under every sound heard over it, coming back to its volume within DuckSeconds.
TEST_F(AudioSystemTest, MusicLoopsOnceFollowsMutingAndDipsUnderSounds)
{
    Audio::PlayMusic("music", 0.5f);
    Audio::PlayMusic("music", 0.5f); // the next scene asks again
    EXPECT_EQ(_heard, std::vector<std::string>{"loop music@50"});
    _heard.clear();

    Audio::SetMuted(true);
    EXPECT_EQ(_heard, std::vector<std::string>{"loop@0"});
    Audio::Play("key"); // muted: neither heard nor dipping the loop
    EXPECT_EQ(_heard, std::vector<std::string>{"loop@0"});
    Audio::SetMuted(false);
    EXPECT_EQ(_heard, (std::vector<std::string>{"loop@0", "loop@50"}));
    _heard.clear();

    Audio::Play("knockout");
    // The sound goes out before the loop is lowered from 50 to 20, and the comparison fixes that
    // order.
    EXPECT_EQ(_heard, (std::vector<std::string>{"knockout@100", "loop@20"}));
    // The extra 0.1 s carries the run past the end of the dip; just the last entry is checked, as
    // the steps on the way up depend on the frames.
    _runtime.RunFor(AudioSystem::DuckSeconds + 0.1f);
    ASSERT_FALSE(_heard.empty());
    EXPECT_EQ(_heard.back(), "loop@50") << "back to its volume";
    EXPECT_FLOAT_EQ(_runtime.System<AudioSystem>().MusicVolumeNow(), 0.5f);

    int music = 0;
    for (const auto& line : _trace)
    {
        music += line["kind"] == "music" ? 1 : 0;
    }
    EXPECT_EQ(music, 1) << "traced when it starts";
}

TEST_F(AudioSystemTest, AMinimumGapDropsRepeatsOfTheSameNameOnly)
{
    Audio::Play("impact", 1.0f, 0.06f);
    Audio::Play("impact", 1.0f, 0.06f); // same frame: dropped
    Audio::Play("key", 1.0f, 0.06f);    // another name: played
    _runtime.Frame(0.05f);
    Audio::Play("impact", 1.0f, 0.06f); // 0.05 s later: still too soon
    _runtime.Frame(0.05f);
    // The gap counts from the last impact that played, not from the last attempt: the one dropped
    // at 0.05 s is just 0.05 s back, so restarting the gap there would drop this one too.
    Audio::Play("impact", 1.0f, 0.06f); // 0.1 s after the first: played
    EXPECT_EQ(_heard, (std::vector<std::string>{"impact@100", "key@100", "impact@100"}));
    EXPECT_EQ(Sounds().size(), 3u) << "dropped sounds are not traced";
}

// Uses no fixture, so the test makes no Runtime and the static calls must cope without one,
// reporting not muted.
TEST(AudioWithoutRuntimeTest, PlayingWithNoRuntimeDoesNothing)
{
    Audio::Play("key");
    EXPECT_FALSE(Audio::IsMuted());
}

} // namespace
