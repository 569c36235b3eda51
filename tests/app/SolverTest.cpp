#include "RunFixture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
using apptest::Scratch;

// Few candidates, so that rating every level stays quick in a test build: a sample of words and
// the wide letter's patterns.
const std::vector<std::string> SmallSample = {"--candidates", "30", "--patterns", "w", "--limit", "5", "--quiet"};

struct SolveRun
{
    int ExitCode = -1;
    std::string Out;
    std::string Err;
    nlohmann::json Report() const { return nlohmann::json::parse(Out); }
};

std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
    {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

SolveRun RunSolve(const Scratch& scratch, std::vector<std::string> args)
{
    std::string command = Quote(TYPEDROP_EXE) + " solve";
    for (const auto& arg : args)
    {
        command += " " + Quote(arg);
    }
    const auto out = scratch.Path() / "solve.out";
    const auto err = scratch.Path() / "solve.err";
    command += " > " + Quote(out.string()) + " 2> " + Quote(err.string());
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Scratch::Read(out), Scratch::Read(err)};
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

// Every level can be won with a word of the word list, and the levels get harder as the game
// goes on: the tutorial is won most often, the last level about as rarely as the hardest, and
// no level is won clearly more often than both levels before it (a breather after a hard level
// is allowed, a level easier than the two before is a fault of the level order).
TEST(SolverTest, EveryLevelIsWonByAWordAndTheLevelsGetHarder)
{
    constexpr double Margin = 0.1;
    Scratch scratch;
    auto run = RunSolve(scratch, With(SmallSample, {"--all", "--json", "--jobs", "6"}));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const nlohmann::json report = run.Report();
    std::vector<double> shares;
    for (const auto& level : report["levels"])
    {
        EXPECT_GE(level["wordWins"].get<int>(), 1) << "no word wins level " << level["level"];
        shares.push_back(level["winShare"].get<double>());
    }
    ASSERT_GE(shares.size(), 2u);
    const double easiest = *std::max_element(shares.begin(), shares.end());
    const double hardest = *std::min_element(shares.begin(), shares.end());
    EXPECT_GE(shares.front() + Margin, easiest) << "the tutorial is not among the easiest levels";
    EXPECT_LE(shares.back(), hardest + Margin) << "the last level is not among the hardest";
    for (std::size_t i = 2; i < shares.size(); ++i)
    {
        EXPECT_LE(shares[i], std::max(shares[i - 1], shares[i - 2]) + Margin)
            << "level " << i << " is won more often than both levels before it";
    }
}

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
                      BadSolve{"NoWordList",
                               {"--level", "0", "--words", "/nonexistent/words"},
                               1,
                               "cannot read the word list '/nonexistent/words'"}),
    [](const auto& param) { return param.param.Name; });

} // namespace
