/*
 * Tests the level generator from outside, through its command line, and the level composer from
 * inside, by calling it directly. The first test generates levels twice with one seed, compares
 * the files, then turns the result into game content and plays a solution on it. The parameterised
 * test feeds the tool bad arguments and expects a refusal. The last one composes many candidates
 * in memory and checks the geometry of those that succeeded.
 */
#include "RunFixture.h"
#include "app/LevelComposer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using apptest::Scratch;

// A few everyday words and the wide letter's patterns, so that proving stays quick in a test build.
const std::vector<std::string> Quick = {"--count", "2",          "--seed", "5",      "--tier", "1",      "--candidates",
                                        "20",      "--patterns", "w",      "--jobs", "3",      "--json", "--quiet"};

// Works on a copy of the shared arguments, so two calls differ in nothing but the output folder.
// The exit code is left to the caller to check.
apptest::CommandRun Generate(const Scratch& scratch, const std::filesystem::path& out)
{
    std::vector<std::string> args = Quick;
    args.insert(args.end(), {"--out", out.string()});
    return apptest::RunTool(scratch, "generate", args);
}

// The same seed gives the same levels, solutions and ratings; every rejected candidate says why;
// a kept level's solution, played by the game on the level the content writer makes of its row,
// wins it.
TEST(GeneratorTest, TheSameSeedGivesTheSameProvedLevels)
{
    Scratch scratch;
    auto first = Generate(scratch, scratch.Path() / "a");
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    auto second = Generate(scratch, scratch.Path() / "b");
    ASSERT_EQ(second.ExitCode, 0) << second.Err;
    // Two solution scripts, level-0 and level-1, because the arguments ask for --count 2.
    for (const char* file : {"levels.json", "ratings.json", "solutions/level-0.script", "solutions/level-1.script"})
    {
        const std::string a = Scratch::Read(scratch.Path() / "a" / file);
        // Without this, two empty files would pass as equal.
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_EQ(a, Scratch::Read(scratch.Path() / "b" / file)) << file << " differs between two runs";
    }
    const nlohmann::json report = first.Report();
    ASSERT_EQ(report["kept"].size(), 2u);
    // Each candidate has to end up either kept or rejected: with 2 kept out of 20 tried, 18
    // rejections are expected.
    EXPECT_EQ(report["kept"].size() + report["rejected"].size(), report["run"]["candidates"].get<std::size_t>());
    for (const auto& rejected : report["rejected"])
    {
        EXPECT_FALSE(rejected.value("reason", "").empty()) << rejected.dump();
    }
    for (const auto& kept : report["kept"])
    {
        // A kept level needs at least three winning words, yet a win share of 0.9 or more
        // disqualifies it as too easy.
        EXPECT_GE(kept["wordWins"].get<int>(), 3);
        EXPECT_LT(kept["winShare"].get<double>(), 0.9);
    }

    // The content writer gets this folder as its --out, so it works on a copy and the project's
    // own content stays as it is.
    const auto content = scratch.Path() / "content";
    std::filesystem::copy(apptest::ProjectContent(), content, std::filesystem::copy_options::recursive);
    auto written =
        apptest::RunCommand(scratch, {"python3", TYPEDROP_TOOLS_DIR "/make_content.py", "--layouts",
                                      (scratch.Path() / "a" / "levels.json").string(), "--out", content.string()});
    ASSERT_EQ(written.ExitCode, 0) << written.Err;
    // The script's number and the --level argument have to agree, since a solution belongs to one
    // row of levels.json.
    const auto script = scratch.Path() / "a" / "solutions" / "level-1.script";
    auto played = apptest::RunTypedrop(
        scratch, {"--content", content.string(), "--level", "1", "--script", script.string(), "--seconds", "14"});
    ASSERT_EQ(played.ExitCode, 0) << played.Output;
    EXPECT_EQ(played.Lines("event", "Actions.OnLevelChanging").size(), 1u) << "the kept solution did not win";
}

// One refused command line. Name becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores; Says need only be a part of the error text.
struct BadGenerate
{
    std::string Name;
    std::vector<std::string> Args;
    std::string Says;
};

class GeneratorArgumentTest : public ::testing::TestWithParam<BadGenerate>
{
};

TEST_P(GeneratorArgumentTest, RefusesWithAReason)
{
    Scratch scratch;
    auto run = apptest::RunTool(scratch, "generate", GetParam().Args);
    // A refusal is exit code 2 with the reason on the error stream; another failure code does not
    // pass.
    EXPECT_EQ(run.ExitCode, 2) << run.Err;
    EXPECT_NE(run.Err.find(GetParam().Says), std::string::npos) << run.Err;
}

// Each case has a single fault, so the message can be tied to it. In the last one, --fast follows
// arguments that are otherwise complete.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratorArgumentTest,
    ::testing::Values(BadGenerate{"NoCount", {"--out", "x"}, "give --count N and --out DIR"},
                      BadGenerate{"NoOut", {"--count", "3"}, "give --count N and --out DIR"},
                      BadGenerate{"NoSuchTier", {"--count", "3", "--out", "x", "--tier", "4"}, "--tier expects"},
                      BadGenerate{"NotANumber", {"--count", "many", "--out", "x"}, "--count expects"},
                      BadGenerate{"Unknown", {"--count", "3", "--out", "x", "--fast"}, "unknown option '--fast'"}),
    [](const auto& param) { return param.param.Name; });

// Whatever the seed and tier, a composed level stays on the play area and below the typing row,
// its hanging figures keep to the middle of the top (clear of the HUD in the corners), and its
// standing figures do not overlap.
TEST(LevelComposerTest, ComposedLevelsStayOnTheScreenAndApart)
{
    using app::LevelComposer;
    // Counts the candidates that were really checked, because those with a Failure are skipped
    // rather than failed.
    int composed = 0;
    for (int tier = 1; tier <= 3; ++tier)
    {
        for (int candidate = 0; candidate < 150; ++candidate)
        {
            const app::ComposedLevel level = LevelComposer::Compose(11, candidate, tier);
            if (!level.Failure.empty())
            {
                continue;
            }
            ++composed;
            const app::LevelLayout& layout = level.Layout;
            const std::string where = "tier " + std::to_string(tier) + " candidate " + std::to_string(candidate);
            EXPECT_GE(layout.Dots, 3) << where;
            EXPECT_GE(layout.RowX, -4.5f) << where;
            // The last dot sits Dots - 1 gaps to the right of the first: three dots span two
            // spacings. The 1e-4 absorbs float rounding at the edge.
            EXPECT_LE(layout.RowX + (layout.Dots - 1) * LevelComposer::DotSpacing, 4.5f + 1e-4f) << where;
            for (std::size_t i = 0; i < layout.Figures.size(); ++i)
            {
                const auto [x, y] = layout.Figures[i];
                EXPECT_LE(std::abs(x), 4.4f) << where;
                EXPECT_GE(y, LevelComposer::GroundTop) << where;
                // Comparing with earlier figures only takes each pair once. The distance is
                // horizontal alone, so figures at x = 0 and x = 1 fail even at different heights.
                for (std::size_t j = 0; j < i; ++j)
                {
                    EXPECT_GE(std::abs(x - layout.Figures[j].first), 1.1f) << where << ": figures overlap";
                }
            }
            for (const app::LayoutPart& part : layout.Parts)
            {
                // Hanging parts get a narrower strip, 2.0 to either side of the middle, but may
                // reach above the typing row, up to 9. Other parts may go out to 4.9 and must stay
                // below the row.
                EXPECT_LE(std::abs(part.X), part.Kind == "Hanging" ? 2.0f : 4.9f) << where << " " << part.Kind;
                EXPECT_LT(part.Y, part.Kind == "Hanging" ? 9.0f : LevelComposer::RowY) << where << " " << part.Kind;
            }
            for (const app::LayoutBlock& block : layout.Blocks)
            {
                // The box takes the block's angle into account, so the edges of a turned block are
                // tested and not just its centre.
                const app::Box box = app::Box::Around(block.X, block.Y, block.Width, block.Height, block.Angle);
                EXPECT_GE(box.Left, -4.9f) << where;
                EXPECT_LE(box.Right, 4.9f) << where;
                EXPECT_LT(box.Top, LevelComposer::RowY) << where;
            }
        }
    }
    // Of 3 * 150 = 450 candidates at least 301 have to succeed. Otherwise a composer that always
    // gave up would pass, with nothing checked.
    EXPECT_GT(composed, 300) << "the composer finds room for too few levels";
}

} // namespace
