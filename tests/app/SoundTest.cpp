/*
 * Plays scripts through the real executable and judges the sound by the trace it writes, not by
 * what a device plays. A test runs in its own scratch folder, stops if the exit code is not 0,
 * then reads the "sound", "music" or "prefs" lines. Where the order or number of sounds matters,
 * the lines are first reduced to names without "impact", so that letters landing cannot disturb
 * the comparison. The landings themselves are checked by time and volume in the first test.
 */
#include "RunFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using apptest::RunTypedrop;
using apptest::Scratch;

/// The sounds of a run in order, with the knocks of letters landing left out.
std::vector<std::string> SoundsBesidesImpacts(const apptest::RunResult& run)
{
    std::vector<std::string> names;
    for (const auto& line : run.Lines("sound"))
    {
        if (line["name"] != "impact")
        {
            names.push_back(line["name"].get<std::string>());
        }
    }
    return names;
}

TEST(SoundTest, AClearedLevelSoundsItsKeysTheGoTheKnockOutAndTheLevelUpInOrder)
{
    Scratch scratch;
    auto script = apptest::ProjectContent() / "solutions" / "level-3.script";
    auto run = RunTypedrop(scratch, {"--level", "3", "--script", script.string(), "--seconds", "9"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // The banner's star chimes follow the level-up (ProgressEndToEndTest counts them).
    std::vector<std::string> flow;
    for (const std::string& name : SoundsBesidesImpacts(run))
    {
        if (!name.starts_with("star"))
        {
            flow.push_back(name);
        }
    }
    // The whole list is compared, so an extra, missing or misplaced sound fails as well.
    EXPECT_EQ(flow, (std::vector<std::string>{"key", "key", "key", "key", "go", "knockout", "levelup"}));

    // The letters are heard landing, each knock between silence and full, never two at once.
    auto sounds = run.Lines("sound");
    double go = 0.0;
    // Starting at -1 lets the first knock pass the gap check below: even at t = 0 the gap would be
    // 1 second.
    double lastImpact = -1.0;
    int impacts = 0;
    for (const auto& line : sounds)
    {
        double t = line["t"].get<double>();
        if (line["name"] == "go")
        {
            go = t;
        }
        if (line["name"] != "impact")
        {
            continue;
        }
        ++impacts;
        EXPECT_GT(t, go) << "a letter knocked before it was let go";
        EXPECT_GT(line["volume"].get<double>(), 0.0);
        EXPECT_LE(line["volume"].get<double>(), 1.0);
        // Knocks at 2.00 and 2.03 would fail here, knocks at 2.00 and 2.06 pass.
        EXPECT_GE(t - lastImpact, 0.05) << "two knocks at " << t;
        lastImpact = t;
    }
    // Without a single knock the loop's checks would pass with nothing tested.
    EXPECT_GT(impacts, 0);
    EXPECT_FALSE(run.Logged("audio device opened")) << "a headless run opens no audio device";
}

// A level whose solution script sets off a mechanic, and the trace name of the sound expected from
// it. The first field becomes part of the test's name, so it may hold only letters and digits.
struct MechanicSound
{
    const char* name;
    int level;
    const char* sound;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
// would dump the struct's raw bytes.
void PrintTo(const MechanicSound& c, std::ostream* os)
{
    *os << c.name;
}

class MechanicSoundTest : public ::testing::TestWithParam<MechanicSound>
{
};

TEST_P(MechanicSoundTest, TheMechanicIsHeardBetweenTheGoAndTheLevelUp)
{
    const MechanicSound& c = GetParam();
    Scratch scratch;
    auto script = apptest::ProjectContent() / "solutions" / ("level-" + std::to_string(c.level) + ".script");
    auto run = RunTypedrop(scratch, {"--level", std::to_string(c.level), "--script", script.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto names = SoundsBesidesImpacts(run);
    auto go = std::find(names.begin(), names.end(), "go");
    // Both searches begin at the go, so the same sound earlier in the run does not count. With no
    // go in the list they begin at the end, and the check that the sound was heard fails.
    auto heard = std::find(go, names.end(), c.sound);
    auto levelUp = std::find(go, names.end(), "levelup");
    EXPECT_NE(heard, names.end()) << c.sound << " was not heard on level " << c.level;
    EXPECT_LT(heard, levelUp);
}

INSTANTIATE_TEST_SUITE_P(Levels, MechanicSoundTest,
                         ::testing::Values(MechanicSound{"GateCopiesALetter", 6, "gate"},
                                           MechanicSound{"PlatformBlinks", 7, "blink"},
                                           MechanicSound{"PadTurnsGravity", 9, "pad"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(SoundTest, ASquareTargetIsKnockedOutWithTheFiguresSound)
{
    // Level 15's water carries the letters through its square target to its two figures.
    Scratch scratch;
    auto script = apptest::ProjectContent() / "solutions" / "level-15.script";
    auto run = RunTypedrop(scratch, {"--level", "15", "--script", script.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto names = SoundsBesidesImpacts(run);
    // The count is exact because the square shares the figures' sound name: if it made another
    // sound or none, only two would be found.
    EXPECT_EQ(std::count(names.begin(), names.end(), "knockout"), 3) << "two figures and the square";
}

TEST(SoundTest, TheMKeyMutesWhileTheKeyboardIsClosedAndTypesAnMWhileItIsOpen)
{
    Scratch scratch;
    // M before the first tap mutes; the M of "ma" is typed; backspace is heard (muted) too.
    auto script = scratch.Write("mute.script", "1.3 key m\n1.5 tap 270 300\n3.0 type ma\n3.5 key backspace\n");
    auto run = RunTypedrop(scratch, {"--level", "0", "--script", script.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto writes = run.Lines("prefs");
    int muteWrites = 0;
    for (const auto& line : writes)
    {
        if (line["key"] == "SoundMuted")
        {
            ++muteWrites;
            EXPECT_EQ(line["value"], 1);
        }
    }
    // Had the typed m switched the mute as well, a second write would make this 2.
    EXPECT_EQ(muteWrites, 1) << "only the M typed with the keyboard closed mutes";
    // Muted sounds are still traced, so the two letters of "ma" and the backspace appear, while
    // the first M, pressed with the keyboard closed, adds no key sound.
    EXPECT_EQ(SoundsBesidesImpacts(run), (std::vector<std::string>{"key", "key", "backspace"}));
    // This goes over the unfiltered lines, so letters landing must be marked as muted too.
    for (const auto& line : run.Lines("sound"))
    {
        EXPECT_EQ(line["muted"], true) << line.dump();
    }
}

// The background loop starts with the first game scene and plays on through the reloads of
// typing and of the next level, under the mute switch like every sound.
TEST(SoundTest, TheMusicStartsWithTheGameAndPlaysOnAcrossSceneLoads)
{
    Scratch scratch;
    auto script = apptest::ProjectContent() / "solutions" / "level-0.script";
    auto run = RunTypedrop(scratch, {"--level", "0", "--script", script.string(), "--seconds", "10"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // The level has to end first, or a single music line would say nothing about the music lasting
    // through the loads that follow.
    ASSERT_GE(run.Lines("event", "Actions.OnLevelEnd").size(), 1u) << "the level was not cleared";
    auto music = run.Lines("music");
    ASSERT_EQ(music.size(), 1u) << "started once for three game scene loads";
    EXPECT_EQ(music[0]["name"], "music");
    EXPECT_LT(music[0]["volume"].get<double>(), 0.5) << "quieter than the effects";
}

} // namespace
