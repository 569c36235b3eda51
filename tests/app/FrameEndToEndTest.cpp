/*
 * Runs the game from start to finish with command-line arguments and timed input scripts, then
 * judges each run by what it left behind. Each test makes its own scratch folder, writes a script
 * there if it needs one, and asserts the exit code before it reads anything else. The evidence is
 * then the trace lines, picked by kind, together with the log, the analytics file or the save.
 * Times in the trace are game time, which can fall behind the script's clock. The small helpers on
 * top turn trace lines into a load time, a call count or a displayed text.
 */
#include "RunFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using apptest::RunTypedrop;
using apptest::Scratch;

constexpr double Frame = 1.0 / 60.0;
// The same path serves twice, in the script's inspect command and in the lookup of its result, so
// both have to name the object identically.
constexpr const char* Counter = "UIManager/inGameCanvas/restrictedInGameCanvas/LevelNumber/LevelNumberRow/"
                                "levelNumberText";
constexpr const char* Banner = "UIManager/inGameCanvas/nonRestrictedInGameCanvas/LevelUpBanner/BannerText";

/// The game time at which the scene of that build index was loaded, the first time.
std::optional<double> LoadedAt(const apptest::RunResult& run, int index)
{
    // Stops at the first match, so a later reload of the same scene does not change the answer. A
    // scene that was never loaded gives nullopt, which the callers also use as a plain yes or no.
    for (const auto& line : run.Lines("scene"))
    {
        if (line["op"] == "loaded" && line["index"] == index)
        {
            return line["t"].get<double>();
        }
    }
    return std::nullopt;
}

/// The analytics calls of the frame in the trace: the game's own report (names beginning with
/// "Game:") left out.
std::size_t FrameAnalyticsCalls(const apptest::RunResult& run)
{
    std::size_t count = 0;
    for (const auto& line : run.Lines("analytics"))
    {
        // A call without a name, such as initialize, falls back to "" and is therefore counted. A
        // first run gives 4: build_version, initialize twice and one progression start.
        count += line.value("name", "").starts_with("Game:") ? 0 : 1;
    }
    return count;
}

/// The text of the Text component in an inspect line, or "" when the object was not found.
std::string TextOf(const nlohmann::json& inspect)
{
    // An inspect line without components falls back to an empty array, so the loop is skipped and
    // the result is "".
    for (const auto& component : inspect.value("components", nlohmann::json::array()))
    {
        if (component["type"] == "Text")
        {
            return component["fields"]["_text"].get<std::string>();
        }
    }
    return {};
}

TEST(FrameEndToEndTest, AFirstRunGoesLogoLoadingGameReportsLevel001AndShowsHashOne)
{
    Scratch scratch;
    // The inspection at 2.5 s falls after the game scene is in and before the run ends at 3 s.
    auto script = scratch.Write("first.script", std::string("2.5 inspect ") + Counter + "\n");
    auto run = RunTypedrop(scratch, {"--script", script.string(), "--seconds", "3"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;

    auto logo = LoadedAt(run, 0);
    auto loading = LoadedAt(run, 1);
    auto game = LoadedAt(run, 2);
    // The three optionals are dereferenced below, so a scene that never loaded has to end the test
    // here.
    ASSERT_TRUE(logo && loading && game);
    EXPECT_EQ(*logo, 0.0);
    // One second after the logo scene's first frame, then half a second and a few frames of loading.
    EXPECT_NEAR(*loading, 1.0, 2 * Frame);
    // With loading at 1.0 s the game scene has to arrive after 1.5 s and before 1.6 s, six frames
    // being 0.1 s.
    EXPECT_GT(*game, *loading + 0.5);
    EXPECT_LT(*game, *loading + 0.5 + 6 * Frame);

    auto starts = run.Lines("event", "EventManager.OnSceneStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_GE(starts[0]["t"].get<double>(), *game);
    EXPECT_TRUE(run.Logged("Event Debug Level Start Level_001"));

    // The file is compared as raw text, so the key order within a line and the order of the lines
    // count too. The trace is then checked separately for the same number of calls.
    std::vector<std::string> calls;
    std::istringstream analytics(Scratch::Read(scratch / "data" / "analytics.jsonl"));
    for (std::string line; std::getline(analytics, line);)
    {
        // The game's own report (its names begin with "Game:") stands beside the frame's.
        if (line.find("\"name\":\"Game:") == std::string::npos)
        {
            calls.push_back(line);
        }
    }
    EXPECT_EQ(calls, (std::vector<std::string>{R"({"call":"build_version","version":"1.6"})",
                                               R"({"call":"initialize"})", R"({"call":"initialize"})",
                                               R"({"call":"progression","name":"Level_001","status":"start"})"}));
    EXPECT_EQ(FrameAnalyticsCalls(run), 4u);

    auto counter = run.Inspections(Counter);
    ASSERT_EQ(counter.size(), 1u);
    EXPECT_EQ(counter[0]["active"], true);
    EXPECT_EQ(TextOf(counter[0]), "#1");

    // The social stand-in starts once and each scene's SDK manager reports an activation.
    std::vector<std::string> social;
    for (const auto& line : run.Lines("social"))
    {
        social.push_back(line["op"]);
    }
    EXPECT_EQ(social, (std::vector<std::string>{"start", "started", "activate", "activate", "activate"}));
}

TEST(FrameEndToEndTest, ClearingLevelZeroAfterStartUpShowsTheBannerWithOne)
{
    Scratch scratch;
    // The level-0 solution, started once the game scene is in (about 1.6 s).
    auto script = scratch.Write("clear.script", std::string("3.2 tap 270 300\n4.7 type hi\n5.1 key return\n") +
                                                    "9.0 inspect " + Banner + "\n");
    auto run = RunTypedrop(scratch, {"--script", script.string(), "--seconds", "9.2"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto levelEnd = run.Lines("event", "Actions.OnLevelEnd");
    ASSERT_EQ(levelEnd.size(), 1u) << "the level was not cleared";
    auto banner = run.Inspections(Banner);
    ASSERT_EQ(banner.size(), 1u);
    // The banner has to be inspected after the level ended but less than 2.3 s after it. With the
    // inspection at 9.0 s, the level must therefore end between 6.7 and 9.0 s.
    ASSERT_LT(levelEnd[0]["t"].get<double>(), banner[0]["t"].get<double>());
    ASSERT_GT(levelEnd[0]["t"].get<double>() + 2.3, banner[0]["t"].get<double>()) << "still before the reload";
    EXPECT_EQ(banner[0]["active"], true);
    EXPECT_EQ(TextOf(banner[0]), "1");
}

TEST(FrameEndToEndTest, HidingTheGameFreezesItsTimeUntilItIsShownAgain)
{
    Scratch scratch;
    // The script's clock and the --seconds limit go on while the game is hidden, or the show at
    // 3.0 would never come. Only game time stops, so the 4 s run ends at about 4 - 1 = 3 s of game
    // time.
    auto script = scratch.Write("hide.script", "2.0 hide\n3.0 show\n");
    auto run = RunTypedrop(scratch, {"--script", script.string(), "--seconds", "4"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::vector<double> times;
    for (const auto& line : run.Lines("social"))
    {
        if (line["op"] == "hide" || line["op"] == "show")
        {
            EXPECT_EQ(line["delivered"], true);
            times.push_back(line["t"].get<double>());
        }
    }
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[1], times[0], Frame) << "game time stood still while the game was hidden";
    EXPECT_NEAR(run.Lines("end")[0]["t"].get<double>(), 3.0, 2 * Frame) << "a second of the 4 was frozen";
}

TEST(FrameEndToEndTest, AnUnwritableAnalyticsFileIsAWarningAndTheGameGoesOn)
{
    Scratch scratch;
    // A folder standing where the file belongs cannot be opened for writing, whatever the user's
    // permissions are.
    std::filesystem::create_directories(scratch / "data" / "analytics.jsonl");
    auto run = RunTypedrop(scratch, {"--seconds", "2"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("analytics.jsonl"), std::string::npos) << run.Output;
    EXPECT_TRUE(LoadedAt(run, 2)) << "the game scene was reached";
    // The trace still holds the same four calls as a normal first run, so it does not depend on
    // the file.
    EXPECT_EQ(FrameAnalyticsCalls(run), 4u);
}

TEST(FrameEndToEndTest, ALevelOnTheCommandLineGoesStraightToTheGameScene)
{
    Scratch scratch;
    // Half a second is shorter than the logo scene's one second, so a run that began at the logo
    // could not reach the game scene in time.
    auto run = RunTypedrop(scratch, {"--level", "2", "--seconds", "0.5"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // An optional compared with a number is simply unequal when empty, so a missing scene fails
    // here without a dereference.
    EXPECT_EQ(LoadedAt(run, 2), 0.0);
    EXPECT_FALSE(LoadedAt(run, 0));
    EXPECT_TRUE(run.Logged("Event Debug Level Start Level_001")) << "the frame's number is not the level index";
}

} // namespace

TEST(FrameEndToEndTest, TheFrameDemoWritesASaveTheSaveToolReadsAndReportsNextAndRetry)
{
    Scratch scratch;
    // Two taps on the tap target and one on the next-scene button raise the saved level by 5
    // each; then the level scene's Next and Retry.
    auto script = scratch.Write("demo.script", "1.0 click Canvas/TapMe\n1.5 click Canvas/TapMe\n"
                                               "2.0 inspect ResultA\n"
                                               "2.5 click Canvas/NextScene\n4.2 click Canvas/Next\n"
                                               "5.2 click Canvas/Retry\n6.0 quit\n");
    // No --seconds is given: the script's quit at 6.0 ends the run.
    auto run = RunTypedrop(scratch, {"--content", TYPEDROP_FRAME_CONTENT_DIR, "--script", script.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;

    EXPECT_EQ(run.Lines("event", "GameEventsSO.GameEvent").size(), 2u);
    // After two raises the square shows the second colour of its list.
    auto square = run.Inspections("ResultA");
    ASSERT_EQ(square.size(), 1u);
    // Both stay null if their component is missing. The size check then stops the test before
    // colours is indexed.
    nlohmann::json colour;
    nlohmann::json colours;
    for (const auto& component : square[0]["components"])
    {
        if (component["type"] == "MeshRenderer")
        {
            colour = component["fields"]["_materialColor"];
        }
        if (component["type"] == "EventResult")
        {
            colours = component["fields"]["rnd"];
        }
    }
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colour, colours[1]);
    std::vector<std::string> progress;
    for (const auto& line : run.Lines("analytics"))
    {
        // No analytics line is filtered out here: one with neither status nor name would appear as
        // " " and break the comparison.
        progress.push_back(line.value("status", "") + " " + line.value("name", ""));
    }
    // Next completes level 1 and starts level 2; Retry fails level 2 and starts it again.
    EXPECT_EQ(progress, (std::vector<std::string>{"start Level_001", "complete Level_001", "start Level_002",
                                                  "fail Level_002", "start Level_002"}));

    // The quotes keep paths with spaces in one piece. Errors go to the same file as the output, so
    // they show up in the failure message, and any extra line would also spoil the exact match
    // below.
    std::string command = std::string("'") + TYPEDROP_SAVE_EXE + "' show LevelProgress --data-dir '" +
                          (scratch / "data").string() + "' > '" + (scratch / "show.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Scratch::Read(scratch / "show.txt");
    // Three raises of 5 give 15.
    EXPECT_EQ(Scratch::Read(scratch / "show.txt"), "15\n");
}
