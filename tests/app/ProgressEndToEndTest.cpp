#include "RunFixture.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using apptest::RunTypedrop;
using apptest::Scratch;

constexpr const char* Progress = "Canvas/LevelProgress";
constexpr const char* StarTotal = "Canvas/StarTotal";
constexpr const char* Banner = "UIManager/inGameCanvas/nonRestrictedInGameCanvas/LevelUpBanner";
constexpr const char* Ending = "UIManager/inGameCanvas/nonRestrictedInGameCanvas/LevelUpBanner/Ending";

/// The text of the Text component of an inspect line, or "" when it has none.
std::string TextOf(const nlohmann::json& inspect)
{
    for (const auto& component : inspect.value("components", nlohmann::json::array()))
    {
        if (component["type"] == "Text")
        {
            return component["fields"]["_text"].get<std::string>();
        }
    }
    return {};
}

// The player reads the level they are on: the tutorial, then the level the banner announced.
TEST(ProgressEndToEndTest, TheTutorialIsNamedAndTheLevelAfterItReadsAsTheBannerSaid)
{
    Scratch scratch;
    // The tutorial's solution; the next level has come in by 11 s.
    auto script = scratch.Write("progress.script", std::string("1.4 inspect ") + Progress +
                                                       "\n1.5 tap 270 300\n3.0 type hi\n3.4 key return\n"
                                                       "11.0 inspect " +
                                                       Progress + "\n");
    auto run = RunTypedrop(scratch, {"--level", "0", "--script", script.string(), "--seconds", "11.2"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    ASSERT_EQ(run.Lines("event", "Actions.OnLevelEnd").size(), 1u) << "the tutorial was not cleared";
    std::vector<std::string> seen;
    for (const auto& line : run.Lines("inspect"))
    {
        EXPECT_EQ(line["active"], true);
        seen.push_back(TextOf(line));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Tutorial", "Level 1"}));
}

/// Whether the Text component of an inspect line is enabled (drawn).
bool Drawn(const nlohmann::json& inspect)
{
    for (const auto& component : inspect.value("components", nlohmann::json::array()))
    {
        if (component["type"] == "Text")
        {
            return inspect["active"] == true && component["enabled"] == true;
        }
    }
    return false;
}

/// The game's own analytics calls (its names begin with "Game:"), one line each.
std::vector<std::string> GameReport(const Scratch& scratch)
{
    std::vector<std::string> calls;
    std::istringstream lines(Scratch::Read(scratch / "data" / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);)
    {
        const auto call = nlohmann::json::parse(line);
        if (call.value("name", "").starts_with("Game:"))
        {
            calls.push_back(call["call"].get<std::string>() + " " + call["name"].get<std::string>() + " " +
                            (call.contains("status") ? call["status"].dump() : call["value"].dump()));
        }
    }
    return calls;
}

// Clearing the tutorial with "hi" (3 dots; its shortest win takes 2) earns three stars: the
// banner lights them with a chime each, the HUD counts them, the save keeps them for the next
// run, and the game reports the level's start, clear, stars and letters.
TEST(ProgressEndToEndTest, StarsAreEarnedShownReportedAndKeptAcrossARestart)
{
    Scratch scratch;
    auto script =
        scratch.Write("stars.script", std::string("1.5 tap 270 300\n3.0 type hi\n3.4 key return\n") + "8.0 inspect " +
                                          Banner + "/BannerText/Star3\n8.0 inspect " + StarTotal + "\n");
    auto run = RunTypedrop(scratch, {"--level", "0", "--script", script.string(), "--seconds", "8.2"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::vector<std::string> chimes;
    for (const auto& line : run.Lines("sound"))
    {
        if (line["name"].get<std::string>().starts_with("star"))
        {
            chimes.push_back(line["name"]);
        }
    }
    EXPECT_EQ(chimes, (std::vector<std::string>{"star1", "star2", "star3"}));
    auto star = run.Inspections(std::string(Banner) + "/BannerText/Star3");
    ASSERT_EQ(star.size(), 1u);
    EXPECT_EQ(star[0]["active"], true) << "the banner is in";
    auto total = run.Inspections(StarTotal);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(TextOf(total[0]), "\u2605 3") << "the HUD counts them at once";
    EXPECT_EQ(
        GameReport(scratch),
        (std::vector<std::string>{"progression Game:Level_000 \"start\"", "progression Game:Level_000 \"complete\"",
                                  "design Game:Level_000:Stars 3.0", "design Game:Level_000:Letters 2.0"}));

    // A new run on the same data folder: the stars were kept.
    auto again = scratch.Write("again.script", std::string("1.0 inspect ") + StarTotal + "\n");
    auto rerun = RunTypedrop(scratch, {"--level", "3", "--script", again.string(), "--seconds", "1.2"});
    ASSERT_EQ(rerun.ExitCode, 0) << rerun.Output;
    auto kept = rerun.Inspections(StarTotal);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(TextOf(kept[0]), "\u2605 3");
}

// A tap while the letters fall restarts the throw: the game reports it as a fail of the level.
TEST(ProgressEndToEndTest, ARetryIsReportedAsAFailOfTheLevel)
{
    Scratch scratch;
    auto script = scratch.Write("retry.script", "1.5 tap 270 300\n3.0 type i\n3.3 key return\n3.6 tap 270 300\n");
    auto run = RunTypedrop(scratch, {"--level", "5", "--script", script.string(), "--seconds", "5"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(GameReport(scratch), (std::vector<std::string>{"progression Game:Level_005 \"start\"",
                                                             "progression Game:Level_005 \"fail\""}));
}

// Clearing the last level plays the ending over the banner: all levels cleared, the stars of
// every level, a thank-you; then the level flow goes on at level 1.
TEST(ProgressEndToEndTest, ClearingTheLastLevelShowsTheEndingThenPlayGoesOn)
{
    const int levels = apptest::CountLevels();
    const std::string last = std::to_string(levels - 1);
    Scratch scratch;
    std::string script = Scratch::Read(apptest::ProjectContent() / "solutions" / ("level-" + last + ".script"));
    for (int tenth = 40; tenth < 200; tenth += 5)
    {
        script += std::to_string(tenth / 10) + "." + std::to_string(tenth % 10) + " inspect " + Ending + "/Stars\n";
    }
    auto path = scratch.Write("last.script", script);
    auto run = RunTypedrop(scratch, {"--level", last, "--script", path.string(), "--seconds", "20"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto end = run.Lines("event", "Actions.OnLevelEnd");
    ASSERT_EQ(end.size(), 1u) << "the last level was not cleared";
    const double endAt = end[0]["t"].get<double>();
    std::vector<std::string> shown;
    for (const auto& line : run.Inspections(std::string(Ending) + "/Stars"))
    {
        if (line["active"] == true)
        {
            EXPECT_GE(line["t"].get<double>(), endAt) << "the ending shows in the banner's time";
            shown.push_back(TextOf(line));
        }
    }
    ASSERT_FALSE(shown.empty()) << "no ending";
    const auto report = GameReport(scratch);
    ASSERT_GE(report.size(), 3u);
    const std::string stars = report[2].substr(report[2].rfind(' ') + 1);
    EXPECT_EQ(shown.front(), "\u2605 " + std::to_string(std::stoi(stars)) + " of " + std::to_string(3 * levels));
    auto saved = run.Lines("prefs");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back()["key"], "levelindex");
    EXPECT_EQ(saved.back()["value"], 1) << "play goes on at level 1";
}

// The tutorial's first minute: the hand and the line say to type, then, once a letter is on the
// row, to press go, and go ends them; other levels have no hint.
TEST(ProgressEndToEndTest, TheTutorialSaysTypeAWordThenPressGo)
{
    const std::string line = "Canvas/TutorialHint/Line";
    const std::string hand = "Canvas/TutorialHint/Hand";
    Scratch scratch;
    std::string script = "1.5 tap 270 300\n";
    for (const char* at : {"1.4", "2.9", "3.25", "3.6"})
    {
        script += std::string(at) + " inspect " + line + "\n" + at + " inspect " + hand + "\n";
    }
    auto path = scratch.Write("tutorial.script", script + "3.0 type hi\n3.4 key return\n");
    auto run = RunTypedrop(scratch, {"--level", "0", "--script", path.string(), "--seconds", "3.8"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::vector<std::string> lines;
    for (const auto& l : run.Inspections(line))
    {
        lines.push_back(Drawn(l) ? TextOf(l) : "-");
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"-", "Type a word", "Press GO", "-"}))
        << "hidden before the keyboard opens and after go";
    std::vector<bool> hands;
    for (const auto& l : run.Inspections(hand))
    {
        hands.push_back(Drawn(l));
    }
    EXPECT_EQ(hands, (std::vector<bool>{false, true, true, false}));

    Scratch other;
    auto level1 = other.Write("level1.script", "1.5 tap 270 300\n2.9 inspect " + line + "\n");
    auto run1 = RunTypedrop(other, {"--level", "1", "--script", level1.string(), "--seconds", "3"});
    ASSERT_EQ(run1.ExitCode, 0) << run1.Output;
    auto seen = run1.Inspections(line);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(Drawn(seen[0]));
}

} // namespace
