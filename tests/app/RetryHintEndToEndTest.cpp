#include "RunFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace
{
using apptest::RunTypedrop;
using apptest::Scratch;

constexpr const char* Hint = "Canvas/RetryHint";
constexpr double LookEvery = 0.25;

/// A throw on a level with water or breaking platforms: a word typed after the tap that opens
/// the keyboard, then go.
struct Throw
{
    const char* Name;
    int Level;
    const char* Text;
    /// Whether it clears the level, and how long after go it may take at the most.
    bool Wins;
    double Within;
};

void PrintTo(const Throw& t, std::ostream* os)
{
    *os << t.Name;
}

class RetryHintEndToEnd : public ::testing::TestWithParam<Throw>
{
};

// The hint must never invite a tap that throws a win away: while letters ride the water, a
// platform blinks under them or a gate still copies, it stays hidden, however late the win
// comes. A throw that cannot win any more gets the hint.
TEST_P(RetryHintEndToEnd, ShowsOnlyOnceTheThrowCanNoLongerWin)
{
    const Throw& t = GetParam();
    const double go = 3.0 + 0.1 * std::string(t.Text).size() + 0.3;
    std::ostringstream script;
    script << "1.5 tap 270 300\n3.0 type " << t.Text << "\n" << go << " key return\n";
    for (double at = go + LookEvery; at < go + t.Within; at += LookEvery)
    {
        script << at << " inspect " << Hint << "\n";
    }
    Scratch scratch;
    auto path = scratch.Write("throw.script", script.str());
    auto run = RunTypedrop(scratch, {"--level", std::to_string(t.Level), "--script", path.string(), "--seconds",
                                     std::to_string(go + t.Within)});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;

    std::optional<double> won;
    for (const auto& line : run.Lines("event", "Actions.OnLevelChanging"))
    {
        won = line["t"].get<double>() - go;
        break;
    }
    std::optional<double> shown;
    for (const auto& line : run.Lines("inspect"))
    {
        for (const auto& component : line["components"])
        {
            if (component["type"] == "Text" && component["enabled"] == true && !shown &&
                (!won || line["t"].get<double>() - go < *won))
            {
                shown = line["t"].get<double>() - go;
            }
        }
    }
    if (t.Wins)
    {
        ASSERT_TRUE(won.has_value()) << "the throw no longer wins; pick another late win";
        EXPECT_FALSE(shown.has_value()) << "the hint showed " << *shown << " s after go, the win came " << *won
                                        << " s after it";
    }
    else
    {
        ASSERT_FALSE(won.has_value()) << "the throw wins now; pick another that misses";
        EXPECT_TRUE(shown.has_value()) << "a throw that missed got no hint within " << t.Within << " s";
    }
}

// The latest wins found on each water and platform level among short words and letters, and
// misses on the platform levels, under level 15's shelf and on level 22, whose letters end up
// held at the pillar in the water, bobbing where they are while the water runs on under them.
INSTANTIATE_TEST_SUITE_P(
    Throws, RetryHintEndToEnd,
    ::testing::Values(
        Throw{"Platforms7WinLate", 7, "zz", true, 9}, Throw{"Water10WinsLate", 10, "i", true, 12},
        Throw{"Platforms13Win", 13, "fum", true, 8}, Throw{"WaterPastTheShelf15Wins", 15, "    ab", true, 9},
        Throw{"GateOnPlatform16Wins", 16, "oo", true, 9}, Throw{"PlatformIntoWater20WinsLate", 20, "i", true, 17},
        Throw{"PlatformOverPad21Wins", 21, "zz", true, 9}, Throw{"GateAndWater22WinsLate", 22, "don", true, 12},
        Throw{"Platforms7Miss", 7, "a", false, 15}, Throw{"Platforms13Miss", 13, "a", false, 15},
        Throw{"ShelfOverWater15Miss", 15, "zz", false, 15}, Throw{"GateOnPlatform16Miss", 16, "w", false, 15},
        Throw{"PlatformOverPad21Miss", 21, "a", false, 15}, Throw{"PillarInWater22Miss", 22, "hello", false, 15}),
    [](const ::testing::TestParamInfo<Throw>& param) { return std::string(param.param.Name); });

} // namespace
