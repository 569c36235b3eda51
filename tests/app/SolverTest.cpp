#include "RunFixture.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using apptest::Scratch;

// Few candidates, so that rating every level stays quick in a test build: a sample of words and
// the wide letter's patterns.
const std::vector<std::string> SmallSample = {"--candidates", "30", "--patterns", "w", "--limit", "5", "--quiet"};

apptest::CommandRun RunSolve(const Scratch& scratch, const std::vector<std::string>& args)
{
    return apptest::RunTool(scratch, "solve", args);
}

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The same inputs give the same ratings, however many processes share the plays.
TEST(SolverTest, RatingsDoNotDependOnHowManyProcessesPlay)
{
    Scratch scratch;
    auto one = RunSolve(scratch, With(SmallSample, {"--level", "1", "--json", "--jobs", "1"}));
    ASSERT_EQ(one.ExitCode, 0) << one.Err;
    auto many = RunSolve(scratch, With(SmallSample, {"--level", "1", "--json", "--jobs", "3"}));
    ASSERT_EQ(many.ExitCode, 0) << many.Err;
    const auto level = one.Report()["levels"][0];
    EXPECT_EQ(level, many.Report()["levels"][0]);
    EXPECT_GT(level["wins"].get<int>(), 0);
    EXPECT_LT(level["wins"].get<int>(), level["candidates"].get<int>()) << "level 1 cannot be won by every text";
    EXPECT_EQ(one.Report()["run"]["jobs"], 1);
    EXPECT_EQ(many.Report()["run"]["jobs"], 3);
}

// Plays one after the other in this process (as a build that cannot fork plays them) rate a
// level as plays forked from one start do: a level with a gate and water, where physics decide.
TEST(SolverTest, PlaysInThisProcessRateALevelAsForkedPlaysDo)
{
    Scratch scratch;
    auto forked = RunSolve(scratch, With(SmallSample, {"--level", "22", "--json", "--jobs", "3"}));
    ASSERT_EQ(forked.ExitCode, 0) << forked.Err;
    auto here = RunSolve(scratch, With(SmallSample, {"--level", "22", "--json", "--jobs", "3", "--in-process"}));
    ASSERT_EQ(here.ExitCode, 0) << here.Err;
    const auto level = forked.Report()["levels"][0];
    EXPECT_EQ(here.Report()["levels"][0], level);
    EXPECT_GT(level["wins"].get<int>(), 0);
    EXPECT_EQ(level["failures"].get<int>(), 0);
    EXPECT_EQ(forked.Report()["run"]["jobs"], 3);
    EXPECT_EQ(here.Report()["run"]["jobs"], 1) << "no play process was forked";
}

// The report says how many words the lists gave and how many processes really played: never
// more than there were plays.
TEST(SolverTest, TheReportCountsTheWordsAndTheProcessesThatPlayed)
{
    Scratch scratch;
    const auto words = scratch.Write("words", "the\nand\nThe\nit's\nstone\n");
    auto run = RunSolve(scratch, {"--level", "1", "--candidates", "3", "--patterns", "w", "--limit", "5", "--quiet",
                                  "--json", "--jobs", "500", "--words", words.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto report = run.Report();
    EXPECT_EQ(report["run"]["wordsRead"], 3);
    EXPECT_LE(report["run"]["jobs"].get<int>(), report["run"]["plays"].get<int>());
    EXPECT_GT(report["run"]["jobs"].get<int>(), 0);
}

/// The ratings of the game's levels kept with the docs: `typedrop solve --all --json` over the
/// full word draw, too many plays for a test build to repeat, so the tests below check the file
/// against a small fresh draw and play its winning words again.
nlohmann::json KeptRatings()
{
    std::ifstream in(apptest::ProjectContent().parent_path() / "docs" / "level-ratings.json");
    return nlohmann::json::parse(in);
}

int CountLevels()
{
    std::ifstream in(apptest::ProjectContent() / "assets" / "Levels.asset.json");
    return static_cast<int>(nlohmann::json::parse(in)["LevelControllers"].size());
}

const std::string Regenerate = "rate the levels again: typedrop solve --all --json > docs/level-ratings.json";

// Every level is rated, every level has a winning word, and the levels get harder as the game
// goes on: the tutorial is among the easiest, the last level among the hardest, and the last
// third of the game is clearly harder than the first. Single levels may dip well below the
// trend: a level that brings in a mechanic is meant to be easy.
TEST(SolverTest, KeptRatingsCoverEveryLevelAndTheGameGetsHarder)
{
    const nlohmann::json ratings = KeptRatings();
    const auto& levels = ratings["levels"];
    ASSERT_EQ(static_cast<int>(levels.size()), CountLevels()) << Regenerate;
    std::vector<double> shares;
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        EXPECT_EQ(levels[i]["level"], static_cast<int>(i)) << Regenerate;
        EXPECT_GE(levels[i]["wordWins"].get<int>(), 1) << "no word wins level " << i;
        shares.push_back(levels[i]["winShare"].get<double>());
    }
    std::vector<double> sorted = shares;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double upperQuarter = sorted[sorted.size() * 3 / 4];
    EXPECT_GE(shares.front(), upperQuarter) << "the tutorial is not among the easiest levels";
    EXPECT_LE(shares.back(), median) << "the last level is not among the harder half";
    const std::size_t third = shares.size() / 3;
    double first = 0.0;
    double last = 0.0;
    for (std::size_t i = 0; i < third; ++i)
    {
        first += shares[i] / third;
        last += shares[shares.size() - third + i] / third;
    }
    EXPECT_GT(first, last + 0.1) << "the last third of the game is not clearly harder than the first";
}

/// The levels in blocks, each block played by one solver in parallel processes.
constexpr int LevelsPerBlock = 16;

std::string BlockName(const ::testing::TestParamInfo<int>& param)
{
    const int first = param.param * LevelsPerBlock;
    return "Levels" + std::to_string(first) + "To" +
           std::to_string(std::min(first + LevelsPerBlock, CountLevels()) - 1);
}

const auto EveryBlock = ::testing::Range(0, (CountLevels() + LevelsPerBlock - 1) / LevelsPerBlock);

class FreshSampleTest : public ::testing::TestWithParam<int>
{
};

// The kept ratings still describe the game: a fresh small draw of words wins each level about as
// often as the kept full draw did. Forty words give a share within about 0.08 of the truth, so a
// gap of 0.3 means the game changed under the file (a mechanic's timing, the physics, a level).
TEST_P(FreshSampleTest, KeptRatingsAgreeWithAFreshSample)
{
    const int first = GetParam() * LevelsPerBlock;
    const int last = std::min(first + LevelsPerBlock, CountLevels()) - 1;
    const nlohmann::json kept = KeptRatings()["levels"];
    ASSERT_EQ(static_cast<int>(kept.size()), CountLevels()) << Regenerate;
    Scratch scratch;
    auto run = RunSolve(scratch, {"--level", std::to_string(first), "--to", std::to_string(last), "--candidates", "40",
                                  "--patterns", "", "--json", "--quiet", "--jobs", "3"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const nlohmann::json fresh = run.Report()["levels"];
    ASSERT_EQ(static_cast<int>(fresh.size()), last - first + 1);
    for (const auto& level : fresh)
    {
        const int i = level["level"];
        ASSERT_TRUE(kept[i].contains("words")) << Regenerate;
        const double keptShare = kept[i]["wordWins"].get<double>() / kept[i]["words"].get<double>();
        const double freshShare = level["wordWins"].get<double>() / level["words"].get<double>();
        EXPECT_NEAR(freshShare, keptShare, 0.3) << "level " << i << " now plays differently; " << Regenerate;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, FreshSampleTest, EveryBlock, BlockName);

class EverydayWordsTest : public ::testing::TestWithParam<int>
{
};

// The first levels after the tutorial are won by most words a player would type first: the
// solver's everyday words (scowl's most common English words), at least three in four of them.
TEST_P(EverydayWordsTest, AtLeastThreeInFourWin)
{
    Scratch scratch;
    auto run = RunSolve(scratch, {"--level", std::to_string(GetParam()), "--candidates", "300", "--patterns", "",
                                  "--jobs", "4", "--json", "--quiet"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const nlohmann::json level = run.Report()["levels"][0];
    const double share = level["wordWins"].get<double>() / level["words"].get<double>();
    EXPECT_GE(share, 0.75) << level["wordWins"] << " of " << level["words"] << " everyday words win level "
                           << GetParam();
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, EverydayWordsTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& param)
                         { return "Level" + std::to_string(param.param); });

class KeptWinTest : public ::testing::TestWithParam<int>
{
};

// The kept best text of every level still wins it when the solver plays it now.
TEST_P(KeptWinTest, TheRatedWinningTextsStillWin)
{
    const int first = GetParam() * LevelsPerBlock;
    const int last = std::min(first + LevelsPerBlock, CountLevels()) - 1;
    Scratch scratch;
    const auto ratings = apptest::ProjectContent().parent_path() / "docs" / "level-ratings.json";
    auto run = RunSolve(scratch, {"--level", std::to_string(first), "--to", std::to_string(last), "--kept",
                                  ratings.string(), "--json", "--quiet", "--jobs", "3"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const nlohmann::json kept = KeptRatings()["levels"];
    const nlohmann::json played = run.Report()["levels"];
    ASSERT_EQ(static_cast<int>(played.size()), last - first + 1);
    for (const auto& level : played)
    {
        const int index = level["level"];
        EXPECT_TRUE(kept[index]["best"]["word"].get<bool>()) << "level " << index << " is won only by patterns";
        EXPECT_EQ(level["wins"], 1) << kept[index]["best"]["text"] << " no longer wins level " << index << "; "
                                    << Regenerate;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, KeptWinTest, EveryBlock, BlockName);

// The best win is written as the level's solution script, and the game plays it to a win.
TEST(SolverTest, WrittenSolutionWinsTheLevel)
{
    Scratch scratch;
    const auto content = scratch.Path() / "content";
    std::filesystem::copy(apptest::ProjectContent(), content, std::filesystem::copy_options::recursive);
    auto solved = RunSolve(scratch, With(SmallSample, {"--level", "0", "--content", content.string(),
                                                       "--write-solutions", "--json", "--jobs", "2"}));
    ASSERT_EQ(solved.ExitCode, 0) << solved.Err;
    const auto best = solved.Report()["levels"][0]["best"];
    ASSERT_TRUE(best.is_object());
    const auto script = content / "solutions" / "level-0.script";
    EXPECT_NE(Scratch::Read(script).find("type " + best["text"].get<std::string>() + "\n"), std::string::npos);

    auto played = apptest::RunTypedrop(
        scratch, {"--content", content.string(), "--level", "0", "--script", script.string(), "--seconds", "12"});
    ASSERT_EQ(played.ExitCode, 0) << played.Output;
    EXPECT_EQ(played.Lines("event", "Actions.OnLevelChanging").size(), 1u) << "the written solution did not win";
}

struct BadSolve
{
    std::string Name;
    std::vector<std::string> Args;
    int ExitCode;
    std::string Says;
};

class SolverArgumentTest : public ::testing::TestWithParam<BadSolve>
{
};

TEST_P(SolverArgumentTest, RefusesWithAReason)
{
    Scratch scratch;
    auto run = RunSolve(scratch, GetParam().Args);
    EXPECT_EQ(run.ExitCode, GetParam().ExitCode) << run.Err;
    EXPECT_NE(run.Err.find(GetParam().Says), std::string::npos) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolverArgumentTest,
    ::testing::Values(BadSolve{"NoLevel", {}, 2, "give either --level N or --all"},
                      BadSolve{"LevelAndAll", {"--level", "0", "--all"}, 2, "give either --level N or --all"},
                      BadSolve{"NotANumber", {"--level", "two"}, 2, "--level expects a whole number"},
                      BadSolve{"NoJobs", {"--all", "--jobs", "0"}, 2, "--jobs expects a whole number from 1"},
                      BadSolve{"Unknown", {"--all", "--fast"}, 2, "unknown option '--fast'"},
                      BadSolve{"NoSuchLevel", {"--level", "999"}, 1, "there is no level 999"},
                      BadSolve{"RangeBackwards", {"--level", "3", "--to", "2"}, 2, "--to M needs --level N"},
                      BadSolve{"NoKeptRatings",
                               {"--level", "0", "--kept", "/nonexistent/ratings.json"},
                               1,
                               "cannot read the ratings '/nonexistent/ratings.json'"},
                      BadSolve{"NoWordList",
                               {"--level", "0", "--words", "/nonexistent/words"},
                               2,
                               "cannot read the word list '/nonexistent/words'"},
                      BadSolve{"WordListIsAFolder",
                               {"--level", "0", "--words", "/usr/share"},
                               2,
                               "the word list '/usr/share' is a folder"},
                      BadSolve{"WordListIsEmpty",
                               {"--level", "0", "--words", "/dev/null"},
                               2,
                               "the word list '/dev/null' has no usable word"}),
    [](const auto& param) { return param.param.Name; });

} // namespace
