#include "RunFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using apptest::RunTypedrop;
using apptest::Scratch;

// Taken once at start-up, because the level suite's parameter range depends on it.
const int LevelCount = apptest::CountLevels();

// Levels count from 0, so level 7 is solved by solutions/level-7.script in the project's content.
std::string SolutionOf(int level)
{
    return (apptest::ProjectContent() / "solutions" / ("level-" + std::to_string(level) + ".script")).string();
}

/// The level index saved after clearing level n: the next one, and after the last the second.
int NextLevel(int n)
{
    // With 25 levels, 23 gives 24, while 24 gives 1 because 25 is not below 25. Index 0 is thus
    // not returned to after the last level.
    return n + 1 < LevelCount ? n + 1 : 1;
}

class LevelSolutionTest : public ::testing::TestWithParam<int>
{
};

TEST_P(LevelSolutionTest, WinningScriptClearsTheLevelAndTheNextLoadsWithTheIndexSaved)
{
    const int level = GetParam();
    Scratch scratch;
    // The run has no --seconds: it ends once the game is quiet, after the next level arrived.
    auto run = RunTypedrop(scratch, {"--level", std::to_string(level), "--script", SolutionOf(level)});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    ASSERT_FALSE(run.Trace.empty());
    EXPECT_EQ(run.Trace.back()["kind"], "end");
    EXPECT_EQ(run.Trace.back()["reason"], "quiet");

    // Opening a level and tapping it are separate spawns; the word "reload" in the log text tells
    // this one from the "transition" spawn looked for further down.
    ASSERT_TRUE(run.Logged("Level " + std::to_string(level) + " spawned (reload)")) << "the tap reloads for typing";
    auto changing = run.Lines("event", "Actions.OnLevelChanging");
    ASSERT_EQ(changing.size(), 1u) << "the level was not cleared";
    auto levelEnd = run.Lines("event", "LevelController.ClearLevel");
    ASSERT_EQ(levelEnd.size(), 1u);

    // The index is saved when the old level is cleared, then the scene reloads on the next level.
    bool saved = false;
    // Set only once saved is true, so a single pass over the trace also proves the order: a next
    // level that spawned before the index was written does not count.
    bool nextLoaded = false;
    for (const auto& line : run.Trace)
    {
        // The time condition leaves out an equal value written before the level was cleared, which
        // would say nothing about the save under test.
        if (line["kind"] == "prefs" && line["key"] == "levelindex" && line["value"] == NextLevel(level) &&
            line["t"].get<double>() >= levelEnd[0]["t"].get<double>())
        {
            saved = true;
        }
        if (saved && line["kind"] == "log" &&
            line["text"].get<std::string>().find("Level " + std::to_string(NextLevel(level)) +
                                                 " spawned (transition)") != std::string::npos)
        {
            nextLoaded = true;
        }
    }
    EXPECT_TRUE(saved);
    EXPECT_TRUE(nextLoaded);
    auto arrived = run.Lines("event", "Actions.OnLevelChangingEnds");
    ASSERT_FALSE(arrived.empty());
    // The last arrival is compared, since an earlier one may belong to the level the run opened
    // with.
    EXPECT_GT(arrived.back()["t"].get<double>(), levelEnd[0]["t"].get<double>()) << "the next level dropped in";
}

/// The hand-made levels and the last one (after it the game goes back to level 1); the
/// generated levels' winning texts are played by the solver's kept-win test, many at once.
std::vector<int> LevelsPlayedEndToEnd()
{
    std::vector<int> levels;
    for (int level = 0; level < apptest::HandMadeLevels(); ++level)
    {
        levels.push_back(level);
    }
    if (levels.back() != LevelCount - 1)
    {
        levels.push_back(LevelCount - 1);
    }
    return levels;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSolutionTest, ::testing::ValuesIn(LevelsPlayedEndToEnd()),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

TEST(LevelListTest, HasTwentyFourLevelsOrMoreEachWithASolution)
{
    EXPECT_GE(LevelCount, 24);
    // Every missing script is reported, not just the first, because EXPECT lets the loop go on.
    for (int level = 0; level < LevelCount; ++level)
    {
        EXPECT_TRUE(std::filesystem::exists(SolutionOf(level))) << SolutionOf(level);
    }
}

// ---------------------------------------------------------------------------------------------
// The level that brings in a mechanic is won through it: its solution's letters go through the
// mechanic, as the trace and the solution's inspect lines show.

/// The inspect records of that path, in order.
std::vector<nlohmann::json> InspectsOf(const apptest::RunResult& run, const std::string& path)
{
    std::vector<nlohmann::json> found;
    for (const auto& line : run.Lines("inspect"))
    {
        // Records of a path that matched no object are skipped, so a count of 1 means one inspect
        // line that really found its object.
        if (line["path"] == path && line["found"].get<bool>())
        {
            found.push_back(line);
        }
    }
    return found;
}

/// A component's record in an inspect line, or null.
nlohmann::json ComponentOf(const nlohmann::json& inspect, const std::string& type)
{
    // The first component of the type wins. When there is none, the null returned makes a
    // following get<bool>() throw, which fails the test instead of passing it by accident.
    for (const auto& component : inspect["components"])
    {
        if (component["type"] == type)
        {
            return component;
        }
    }
    return nullptr;
}

struct MechanicCase
{
    std::string Name;
    int Level;
    // Further checks on the finished run, called after the exit code and the clearing of the level
    // have been asserted.
    std::function<void(const apptest::RunResult&)> AtWork;
};

class IntroducedMechanicTest : public ::testing::TestWithParam<MechanicCase>
{
};

TEST_P(IntroducedMechanicTest, TheSolutionWinsThroughTheMechanic)
{
    Scratch scratch;
    const int level = GetParam().Level;
    auto run = RunTypedrop(scratch, {"--level", std::to_string(level), "--script", SolutionOf(level)});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    ASSERT_EQ(run.Lines("event", "Actions.OnLevelChanging").size(), 1u) << "the level was not cleared";
    // Must stay the last step: an ASSERT failing inside the function returns from that function
    // only, and would not stop statements that followed here.
    GetParam().AtWork(run);
}

// The path prefix of a spawned level's objects: Level(6) + "Gate30/Exits/Exit0" gives "Level
// 6(Clone)/Gate30/Exits/Exit0".
const std::string Level(int n)
{
    return "Level " + std::to_string(n) + "(Clone)/";
}

INSTANTIATE_TEST_SUITE_P(
    FirstUse, IntroducedMechanicTest,
    ::testing::Values(
        MechanicCase{"GateMakesThreeOfOneLetter", 6,
                     [](const apptest::RunResult& run)
                     {
                         EXPECT_EQ(run.Lines("event", "Actions.SpawnLetter").size(), 1u) << "one letter typed";
                         EXPECT_FALSE(run.Lines("event", "CollisionListener.OnCollision").empty());
                         EXPECT_EQ(run.Lines("event", "RagdollObjective.OnContact").size(), 3u);
                         auto exit = InspectsOf(run, Level(6) + "Gate30/Exits/Exit0");
                         ASSERT_EQ(exit.size(), 1u);
                         EXPECT_GT(std::abs(exit[0]["rotation"][2].get<double>()), 10.0) << "the exit turned";
                     }},
        MechanicCase{"PlatformBreaksUnderTheLetters", 7,
                     [](const apptest::RunResult& run)
                     {
                         auto platform = InspectsOf(run, Level(7) + "Platform0");
                         ASSERT_EQ(platform.size(), 1u);
                         EXPECT_FALSE(ComponentOf(platform[0], "BoxCollider2D")["enabled"].get<bool>());
                         EXPECT_FALSE(ComponentOf(platform[0], "SpriteRenderer")["enabled"].get<bool>());
                     }},
        MechanicCase{"ZoneGrowsTheLetter", 8,
                     [](const apptest::RunResult& run)
                     {
                         auto letter = InspectsOf(run, "Letter M(Clone)");
                         ASSERT_EQ(letter.size(), 1u);
                         EXPECT_NEAR(letter[0]["scale"][0].get<double>(), 2.0, 1e-3);
                         EXPECT_NEAR(letter[0]["scale"][1].get<double>(), 2.0, 1e-3);
                     }},
        MechanicCase{"PadTurnsTheLettersGravity", 9,
                     [](const apptest::RunResult& run)
                     {
                         auto letter = InspectsOf(run, "Letter U(Clone)");
                         ASSERT_EQ(letter.size(), 1u);
                         EXPECT_EQ(ComponentOf(letter[0], "Rigidbody2D")["fields"]["gravityScale"], -1.0);
                     }},
        MechanicCase{"WaterCarriesTheLetter", 10,
                     [](const apptest::RunResult& run)
                     {
                         auto letter = InspectsOf(run, "Letter G(Clone)");
                         ASSERT_EQ(letter.size(), 2u);
                         EXPECT_GT(letter[1]["position"][0].get<double>(), letter[0]["position"][0].get<double>() + 2.0)
                             << "it rode to the right";
                     }},
        // The hut's roof stops a letter of full size: the M reaches the figure inside only shrunk.
        MechanicCase{"ZoneShrinksTheLetterThroughTheHutRoof", 24,
                     [](const apptest::RunResult& run)
                     {
                         EXPECT_EQ(run.Lines("event", "RagdollObjective.OnContact").size(), 3u);
                         auto letter = InspectsOf(run, "Letter M(Clone)");
                         ASSERT_EQ(letter.size(), 1u);
                         EXPECT_NEAR(letter[0]["scale"][0].get<double>(), 0.5, 1e-3);
                         const double x = letter[0]["position"][0].get<double>();
                         const double y = letter[0]["position"][1].get<double>();
                         EXPECT_LT(y, 0.4) << "below the roof";
                         EXPECT_GT(x, -3.25) << "inside the hut's left wall";
                         EXPECT_LT(x, -1.15) << "inside the hut's right wall";
                     }},
        // The roof shelters the figure from above: the W reaches it only laid on its side.
        MechanicCase{"ZoneTurnsTheLetterOnItsSideUnderTheRoof", 25,
                     [](const apptest::RunResult& run)
                     {
                         EXPECT_EQ(run.Lines("event", "RagdollObjective.OnContact").size(), 2u);
                         auto letter = InspectsOf(run, "Letter W(Clone)");
                         ASSERT_EQ(letter.size(), 1u);
                         EXPECT_NEAR(letter[0]["rotation"][2].get<double>(), 90.0, 5.0) << "the W lies on its side";
                         EXPECT_GT(letter[0]["position"][0].get<double>(), -2.2) << "it fell beside the roof's edge";
                     }}),
    [](const auto& param) { return param.param.Name; });

/// How a headless run ends, as its last trace line says.
struct EndCase
{
    std::string Name;
    std::string Script;            // written to "end.script" and passed with --script, unless empty
    std::vector<std::string> Args; // "{scratch}" stands for the test's scratch folder
    std::string Reason;
    // Both bounds are checked against the last frame number divided by 60. A range of 2.0 to 2.02
    // spans 120 to 121.2 frames, so it admits frames 120 and 121 only.
    double EndsAfter;  // unscaled seconds, at least
    double EndsBefore; // and at most
};

class RunEndTest : public ::testing::TestWithParam<EndCase>
{
};

TEST_P(RunEndTest, LastTraceLineSaysWhyTheRunEnded)
{
    const EndCase& c = GetParam();
    Scratch scratch;
    std::vector<std::string> args;
    // Each argument is copied, because the case is shared and constant while the placeholder has
    // to be replaced.
    for (std::string arg : c.Args)
    {
        if (auto at = arg.find("{scratch}"); at != std::string::npos)
        {
            // 9 is the length of "{scratch}". In "5:{scratch}/later.png" the time before it and
            // the file name after it stay as they are; only the first placeholder of an argument
            // is replaced.
            arg.replace(at, 9, scratch.Path().string());
        }
        args.push_back(arg);
    }
    if (!c.Script.empty())
    {
        // The script goes in front, leaving the case's own arguments together and in order behind
        // it.
        args.insert(args.begin(), {"--script", scratch.Write("end.script", c.Script).string()});
    }
    auto run = RunTypedrop(scratch, args);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    ASSERT_FALSE(run.Trace.empty());
    const auto& last = run.Trace.back();
    EXPECT_EQ(last["kind"], "end");
    EXPECT_EQ(last["reason"], c.Reason);
    EXPECT_EQ(last["code"], 0);
    // Time is derived from the frame number at 60 frames per second, so how fast the machine gets
    // through the run has no effect on the result.
    double frames = last["frame"].get<double>();
    EXPECT_GE(frames / 60.0, c.EndsAfter);
    EXPECT_LE(frames / 60.0, c.EndsBefore);
}

// Level 1 settles 1.25 s after its start and again after the reload of the tap at 1.5 s.
INSTANTIATE_TEST_SUITE_P(
    Reasons, RunEndTest,
    ::testing::Values(
        EndCase{"QuietOnceTheReloadedLevelSettles", "1.5 tap 270 300\n", {"--level", "1"}, "quiet", 3.2, 3.4},
        EndCase{"SecondsBeforeTheGameIsQuiet",
                "1.5 tap 270 300\n",
                {"--level", "1", "--seconds", "2"},
                "seconds",
                2.0,
                2.02},
        EndCase{"ScreenshotAskedForLaterKeepsTheRunGoing",
                "1.5 tap 270 300\n",
                {"--level", "1", "--screenshot", "5:{scratch}/later.png"},
                "quiet",
                5.5,
                5.6},
        EndCase{"QuitCommand", "0.5 quit\n", {}, "quit", 0.5, 0.52},
        EndCase{"NoScriptRunsTenSeconds", "", {}, "seconds", 10.0, 10.02}),
    [](const auto& p) { return p.param.Name; });

TEST(EndToEndTest, TapWhileLettersFallRestartsTheSameLevelWithAllFiguresStanding)
{
    Scratch scratch;
    // Level 1 has two figures; one letter far from both, then a tap while it falls.
    auto script = scratch.Write("restart.script", "1.5 tap 270 300\n"
                                                  "3.0 key space\n3.1 key space\n3.2 key space\n3.3 key space\n"
                                                  "3.4 key space\n3.5 key space\n3.6 key i\n"
                                                  "4.0 key return\n"
                                                  "4.4 tap 270 300\n");
    // The fixed end at 7 s leaves 2.6 s after the second tap for its reload to show in the trace.
    auto run = RunTypedrop(scratch, {"--level", "1", "--script", script.string(), "--seconds", "7"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // Only the return key at 4.0 starts the falling phase. A second event would mean that the tap
    // at 4.4 had been taken for another go.
    EXPECT_EQ(run.Lines("event", "Actions.OnGameState").size(), 1u);
    EXPECT_EQ(run.Lines("event", "Actions.OnTypeState").size(), 2u) << "first tap and the restart tap";
    EXPECT_TRUE(run.Lines("event", "Actions.OnLevelChanging").empty());
    int reloads = 0;
    for (const auto& line : run.Lines("log"))
    {
        // Adds 1 for each matching line. The text includes the number of targets standing, so a
        // reload that brought back fewer than two figures is not counted.
        reloads += line["text"].get<std::string>().find("Level 1 spawned (reload) with 2 targets standing") !=
                   std::string::npos;
    }
    EXPECT_EQ(reloads, 2);
    // A restart may write the index again, which is fine as long as the value is still 1; no write
    // at all passes too.
    for (const auto& line : run.Lines("prefs"))
    {
        EXPECT_EQ(line["value"], 1) << "the level index never changes";
    }
}

/// How many of a level's root children, or of one child's children, are copies of a template.
int CopiesOf(const nlohmann::json& object, const std::string& templatePath)
{
    return static_cast<int>(std::count_if(object["children"].begin(), object["children"].end(),
                                          [&](const nlohmann::json& child)
                                          { return child.value("template", "") == templatePath; }));
}

// Level 11's square targets stand under one ObjectivesParent. The level system counts only the
// figures: a letter on a square target changes nothing, and the tap that restarts the throw
// re-arms the hit square through the parent.
TEST(EndToEndTest, GroupedSquareTargetsAreReArmedAndNotCountedAsFigures)
{
    std::ifstream in(apptest::ProjectContent() / "levels" / "Level11.template.json");
    const nlohmann::json level = nlohmann::json::parse(in, nullptr, true, true);
    const int figures = CopiesOf(level, "ragdoll/Ragdoll.template.json");
    auto group = std::find_if(level["children"].begin(), level["children"].end(),
                              [](const nlohmann::json& child) { return child.value("name", "") == "SquareTargets"; });
    ASSERT_NE(group, level["children"].end()) << "level 11 has no group of square targets";
    EXPECT_EQ(
        CopiesOf(*group, "mechanics/Square.template.json") + CopiesOf(*group, "mechanics/SquareLit.template.json"), 2);
    ASSERT_GT(figures, 0);

    Scratch scratch;
    // An O four dots in falls on the square target in the middle, away from every figure.
    auto script = scratch.Write("square.script", "1.5 tap 270 300\n3.0 type     o\n3.5 key return\n5.5 tap 270 300\n");
    auto run = RunTypedrop(scratch, {"--level", "11", "--script", script.string(), "--seconds", "8"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_FALSE(run.Lines("event", "Objective.OnContact").empty()) << "the O missed the square target";
    EXPECT_TRUE(run.Lines("event", "RagdollObjective.OnContact").empty());
    EXPECT_TRUE(run.Lines("event", "Actions.OnLevelChanging").empty()) << "a square target ended the level";
    int spawns = 0;
    for (const auto& line : run.Lines("log"))
    {
        const std::string text = line["text"];
        if (text.find("Level 11 spawned") != std::string::npos)
        {
            ++spawns;
            EXPECT_NE(text.find("with " + std::to_string(figures) + " targets standing"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(spawns, 3) << "the first load, the tap to type and the restart";
    auto restart = run.Lines("event", "Actions.OnTypeState");
    auto reloads = run.Lines("event", "Objective.OnReload");
    ASSERT_EQ(restart.size(), 2u);
    ASSERT_EQ(reloads.size(), 1u) << "only the hit square is re-armed, once";
    EXPECT_EQ(reloads[0]["frame"], restart[1]["frame"]);
}

// A knocked-out figure that waded in the water sinks through it to the ground and lies there,
// however long the water bobs and drifts: its legs, freed inside the water's solid body, must not
// be pushed about by it (that flung the figure, and the letters beside it, across the level).
TEST(EndToEndTest, AKnockedOutWadingFigureSinksToTheGroundAndStaysThere)
{
    Scratch scratch;
    // On level 22 the gate's left copy knocks the figure upstream out; HELLO stops at the pillar,
    // so the level goes on and the water with it.
    std::string script = "1.5 tap 270 300\n3.0 type hello\n3.8 key return\n";
    for (int at = 6; at <= 26; at += 2)
    {
        script += std::to_string(at) + " inspect Level 22(Clone)/Ragdoll0/Torso\n";
    }
    auto path = scratch.Write("sink.script", script);
    auto run = RunTypedrop(scratch, {"--level", "22", "--script", path.string(), "--seconds", "27"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    ASSERT_TRUE(run.Lines("event", "Actions.OnLevelChanging").empty()) << "the throw won; pick one that misses";
    const auto torso = InspectsOf(run, "Level 22(Clone)/Ragdoll0/Torso");
    ASSERT_EQ(torso.size(), 11u) << "the figure's torso left the level";
    const double groundTop = -2.5;
    const double firstX = torso.front()["position"][0].get<double>();
    for (const auto& line : torso)
    {
        const double x = line["position"][0].get<double>();
        const double y = line["position"][1].get<double>();
        EXPECT_LT(y, groundTop + 0.6) << "at " << line["t"] << " s the torso is up at " << y << ", not on the ground";
        EXPECT_NEAR(x, firstX, 0.3) << "at " << line["t"] << " s the torso was carried off";
    }
}

// A letter that lands on a post in the air slides off it to the figures below instead of coming
// to rest up there: HELLO's O falls right on level 5's middle post.
TEST(EndToEndTest, ALetterDoesNotComeToRestOnTopOfAPost)
{
    Scratch scratch;
    auto path =
        scratch.Write("post.script", "1.5 tap 270 300\n3.0 type hello\n3.8 key return\n10 inspect Letter O(Clone)\n");
    auto run = RunTypedrop(scratch, {"--level", "5", "--script", path.string(), "--seconds", "10.5"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const auto o = InspectsOf(run, "Letter O(Clone)");
    ASSERT_EQ(o.size(), 1u) << "the O left the level";
    const double postTop = 1.1;
    const double y = o.front()["position"][1].get<double>();
    EXPECT_LT(y, postTop - 1.0) << "the O is still up at " << y << ", on the post";
}

TEST(EndToEndTest, TypingPastTheRowsCapacityPlacesNothingMore)
{
    Scratch scratch;
    // Level 0 has 12 dots; 'm' is 3 wide, so four fit and the fifth and sixth are refused.
    auto script = scratch.Write("full.script", "1.5 tap 270 300\n3.0 type mmmmmm\n");
    auto run = RunTypedrop(scratch, {"--level", "0", "--script", script.string(), "--seconds", "5"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto spawns = run.Lines("event", "Actions.SpawnLetter");
    // The event is raised for all six key presses, including the two refused, so it cannot show
    // how many letters were placed. The cursor moves below do that.
    ASSERT_EQ(spawns.size(), 6u);
    double firstSpawn = spawns.front()["t"].get<double>();
    std::vector<nlohmann::json> moves;
    for (const auto& line : run.Lines("event", "Actions.SetCursorPosition"))
    {
        // Cursor moves made before the first letter belong to setting up the row and would spoil
        // the count.
        if (line["t"].get<double>() >= firstSpawn)
        {
            moves.push_back(line);
        }
    }
    // 12 dots / 3 per letter = 4 placements. A fifth move would mean that a refused letter still
    // shifted the cursor.
    ASSERT_EQ(moves.size(), 4u) << "one cursor move per letter placed";
    EXPECT_NEAR(moves.back()["arg"][0].get<double>(), 500.0 - 0.25, 1e-4) << "a full row sends the cursor away";
}

// A key the full row turns away says so: a muted knock instead of the key's tick, and the row
// shakes for a moment and comes back to rest where it was typed.
TEST(EndToEndTest, AKeyOnAFullRowKnocksAndShakesTheRow)
{
    Scratch scratch;
    // Level 0 has 12 dots: four m fill it, the fifth (3.4 s) and sixth (3.5 s) are turned away.
    auto script = scratch.Write("full.script", "1.5 tap 270 300\n3.0 type mmmmmm\n3.35 inspect Letter M(Clone)\n"
                                               "3.43 inspect Letter M(Clone)\n3.47 inspect Letter M(Clone)\n"
                                               "4.0 inspect Letter M(Clone)\n");
    auto run = RunTypedrop(scratch, {"--level", "0", "--script", script.string(), "--seconds", "4.5"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::vector<std::string> sounds;
    for (const auto& line : run.Lines("sound"))
    {
        sounds.push_back(line["name"]);
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"key", "key", "key", "key", "keyfull", "keyfull"}));
    EXPECT_EQ(run.Lines("event", "TextAreaHandler.OnRowFull").size(), 2u);
    std::vector<double> x;
    for (const auto& line : run.Lines("inspect"))
    {
        x.push_back(line["position"][0].get<double>());
    }
    ASSERT_EQ(x.size(), 4u);
    EXPECT_GT(std::max(std::abs(x[1] - x[0]), std::abs(x[2] - x[0])), 0.03) << "the row shakes";
    EXPECT_NEAR(x[3], x[0], 1e-4) << "and comes back to rest";
}

/// The first inspect record of that path, or null.
nlohmann::json Inspected(const apptest::RunResult& run, const std::string& path)
{
    // Unlike InspectsOf, this also returns records whose "found" is false, so a test can tell an
    // object that was looked for and absent from one that was not inspected.
    for (const auto& line : run.Lines("inspect"))
    {
        if (line["path"] == path)
        {
            return line;
        }
    }
    return nullptr;
}

TEST(EndToEndTest, AClickIsARealTapAndKeysPlaceNothingAfterGo)
{
    Scratch scratch;
    // Q typed; go; W tapped during the keyboard's closing slide; E once the keyboard is gone.
    auto script = scratch.Write("click.script", "1.5 tap 270 300\n"
                                                "3.0 click Canvas/Keyboard/Row1/Q\n"
                                                "3.3 key return\n"
                                                "3.4 click Canvas/Keyboard/Row1/W\n"
                                                "4.5 click Canvas/Keyboard/Row1/E\n"
                                                "4.6 inspect Letter Q(Clone)\n"
                                                "4.6 inspect Letter W(Clone)\n"
                                                "4.6 inspect No/Such/Thing\n");
    auto run = RunTypedrop(scratch, {"--level", "0", "--script", script.string(), "--seconds", "5"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto clicks = run.Lines("script");
    // The three click commands are the only lines of this kind expected; the tap, the key and the
    // inspect commands must not add to them, or the indexes below would shift.
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0]["hit"], "Q");
    EXPECT_TRUE(clicks[0]["onTarget"].get<bool>());
    // By 4.5 s the key has left the screen, so the click is carried out at its real position, hits
    // nothing, and has a y below 0, past the bottom edge.
    EXPECT_TRUE(clicks[2]["hit"].is_null()) << "the keyboard is off the screen: " << clicks[2];
    EXPECT_FALSE(clicks[2]["onTarget"].get<bool>());
    EXPECT_LT(clicks[2]["pos"][1].get<double>(), 0.0);
    // Taps after the go must not start the falling phase again.
    EXPECT_EQ(run.Lines("event", "Actions.OnGameState").size(), 1u);

    nlohmann::json q = Inspected(run, "Letter Q(Clone)");
    // Inspected gives null when there is no such record, and the lookups below need an object.
    ASSERT_TRUE(q.is_object());
    EXPECT_TRUE(q["found"].get<bool>());
    EXPECT_TRUE(q["active"].get<bool>());
    EXPECT_EQ(q["position"].size(), 3u);
    // Stays false when the letter has no Rigidbody2D, so a missing body fails the test just like
    // one that is switched off.
    bool simulated = false;
    for (const auto& component : q["components"])
    {
        if (component["type"] == "Rigidbody2D")
        {
            simulated = component["fields"]["simulated"].get<bool>();
        }
    }
    EXPECT_TRUE(simulated) << "the typed letter falls: " << q;
    EXPECT_FALSE(Inspected(run, "Letter W(Clone)")["found"].get<bool>()) << "the tap in the slide placed nothing";
    EXPECT_FALSE(Inspected(run, "No/Such/Thing")["found"].get<bool>());
}

TEST(EndToEndTest, BadContentStopsWithExitCodeThreeNamingTheFile)
{
    Scratch scratch;
    // The smallest content that gets as far as the scene: a build list with one entry, and a scene
    // whose only component has an unknown type.
    scratch.Write("content/build.json", R"({"scenes": ["scenes/Broken.scene.json"]})");
    scratch.Write("content/scenes/Broken.scene.json",
                  R"({"objects": [{"name": "Thing", "components": [{"type": "NoSuchComponent"}]}]})");
    const std::string content = (scratch.Path() / "content").string();

    auto run = RunTypedrop(scratch, {"--content", content, "--seconds", "1"});
    EXPECT_EQ(run.ExitCode, 3) << run.Output;
    EXPECT_NE(run.Output.find("scenes/Broken.scene.json"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("NoSuchComponent"), std::string::npos) << run.Output;

    // The same folder goes through the check alone, which has to reach the same exit code and file
    // name as the real run.
    auto check = RunTypedrop(scratch, {"--check-content", "--content", content});
    EXPECT_EQ(check.ExitCode, 3) << check.Output;
    EXPECT_NE(check.Output.find("scenes/Broken.scene.json"), std::string::npos) << check.Output;
}

// The check finds up front what would otherwise only fail while the game runs.
TEST(EndToEndTest, CheckContentFindsMissingPicturesAnEmptyLevelListAndMissingScenes)
{
    Scratch scratch;
    const auto content = scratch.Path() / "content";
    // Starts from a full copy of the real content, so that the three defects made below are the
    // only ones the check can meet.
    std::filesystem::copy(apptest::ProjectContent(), content, std::filesystem::copy_options::recursive);
    std::filesystem::remove(content / "sprites" / "keys" / "A.png");
    scratch.Write("content/assets/Levels.asset.json", R"({"type": "LevelData", "LevelControllers": []})");
    // The first scene exists and the second does not, so the error has to point at index 1.
    scratch.Write("content/build.json", R"({"scenes": ["scenes/Game.scene.json", "scenes/Gone.scene.json"]})");

    auto run = RunTypedrop(scratch, {"--check-content", "--content", content.string()});
    EXPECT_EQ(run.ExitCode, 3) << run.Output;
    // All three must appear in one output, which proves that the check carries on after its first
    // error. Each text is only the start or middle of a message, leaving the rest of the wording
    // free to change. The first names the letter asset that refers to the deleted picture, not the
    // picture itself.
    for (const char* error : {"letters/A.asset.json at /_letterSprite: expected a PNG or JPEG picture",
                              "assets/Levels.asset.json at /LevelControllers: expected at least one level template",
                              "build.json at /scenes/1: expected"})
    {
        EXPECT_NE(run.Output.find(error), std::string::npos) << error << " in:\n" << run.Output;
    }
}

// A level without a typing row or a target would show a blank screen that cannot be won, and the
// saved index would keep every later run there: the check refuses it, and so does the game.
TEST(EndToEndTest, ALevelWithoutATypingRowOrATargetIsRefused)
{
    Scratch scratch;
    const auto content = scratch.Path() / "content";
    std::filesystem::copy(apptest::ProjectContent(), content, std::filesystem::copy_options::recursive);
    scratch.Write("content/levels/Level3.template.json", "{}");
    const std::string says = "Level template 'Level3' (level 3) cannot be played: it lacks a typing row";

    auto check = RunTypedrop(scratch, {"--check-content", "--content", content.string()});
    EXPECT_EQ(check.ExitCode, 3) << check.Output;
    EXPECT_NE(check.Output.find("assets/Levels.asset.json at /LevelControllers: expected level templates that each "
                                "have a typing row"),
              std::string::npos)
        << check.Output;
    EXPECT_NE(check.Output.find(says), std::string::npos) << check.Output;

    auto play = RunTypedrop(scratch, {"--content", content.string(), "--level", "3", "--seconds", "1"});
    EXPECT_EQ(play.ExitCode, 3) << play.Output;
    EXPECT_NE(play.Output.find(says), std::string::npos) << play.Output;
}

TEST(EndToEndTest, TheProjectsContentChecksClean)
{
    Scratch scratch;
    // Without --content the project's own folder is checked. The test above copies that folder, so
    // a failure here also explains unexpected errors there.
    auto run = RunTypedrop(scratch, {"--check-content"});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

TEST(EndToEndTest, ScreenshotOptionWritesAPicture)
{
    Scratch scratch;
    auto shot = scratch.Path() / "shot.png";
    auto run = RunTypedrop(scratch, {"--seconds", "1", "--screenshot", "0.5:" + shot.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // An empty file or a bare header would pass the existence test; a real picture is larger than
    // this.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

// A name that is not UTF-8 is a valid file name: the traced run takes the picture and goes on,
// with the replacement character in the trace.
TEST(EndToEndTest, AScreenshotNameThatIsNotUtf8IsTracedAndTaken)
{
    Scratch scratch;
    auto shot = scratch.Path() / "shot-\xff\xfe.png";
    auto run = RunTypedrop(scratch, {"--seconds", "1", "--screenshot", "0.5:" + shot.string(), "--data-dir",
                                     (scratch.Path() / "data-\xff").string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    const auto shots = run.Lines("screenshot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NE(shots[0]["path"].get<std::string>().find("shot-\xef\xbf\xbd"), std::string::npos);
    ASSERT_FALSE(run.Trace.empty());
    EXPECT_EQ(run.Trace.back()["kind"], "end");
}

// A FIFO where the preferences belong would block a reader forever: the game starts from the
// defaults, says why, and leaves the FIFO as it is.
TEST(EndToEndTest, AFifoAsThePreferenceStoreNeitherHangsNorIsReplaced)
{
    Scratch scratch;
    std::filesystem::create_directories(scratch.Path() / "data");
    const auto prefs = scratch.Path() / "data" / "prefs.json";
    ASSERT_EQ(::mkfifo(prefs.c_str(), 0600), 0);
    auto run = RunTypedrop(scratch, {"--level", "0", "--seconds", "1"});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("it is a FIFO, not a file"), std::string::npos) << run.Output;
    EXPECT_TRUE(std::filesystem::is_fifo(prefs));
}

// A tall phone at three pixels per screen pixel: the picture has the phone's pixels, the game
// lays out on a screen 540 wide and taller than usual, and taps still find the keys.
TEST(EndToEndTest, SizeDrawsTheScreenAtThatManyPixelsWithTheKeyboardAtTheBottom)
{
    Scratch scratch;
    auto shot = scratch.Path() / "tall.png";
    auto script = scratch.Write("tall.script", "1.5 tap 270 300\n"
                                               "3.0 click Canvas/Keyboard/Row1/Q\n"
                                               "3.1 inspect Letter Q(Clone)\n");
    // 1620 / 540 = 3 pixels per unit, so the height of 3510 makes a screen 1170 units tall. The
    // picture is taken at 3.2, after the click and the inspect and before the end at 3.3.
    auto run = RunTypedrop(scratch, {"--level", "0", "--size", "1620x3510", "--script", script.string(), "--seconds",
                                     "3.3", "--screenshot", "3.2:" + shot.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto clicks = run.Lines("script");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["hit"], "Q");
    // Script positions measure y upward from the bottom edge, so a key fixed to that edge keeps
    // its y however tall the screen is. A keyboard centred or scaled with the height would move
    // it.
    EXPECT_NEAR(clicks[0]["pos"][1].get<double>(), 280.0, 1.0) << "the keys keep to the screen's bottom edge";
    EXPECT_TRUE(Inspected(run, "Letter Q(Clone)")["found"].get<bool>());

    // The deleter frees the surface on every way out, including a failed ASSERT.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(IMG_Load(shot.c_str()), &SDL_FreeSurface);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1620);
    EXPECT_EQ(picture->h, 3510);
    // The keyboard's dark panel reaches the bottom edge.
    SDL_Color c{};
    // Rows are stored from the top down, so h - 4 = 3506 is the fourth row from the bottom. The
    // pitch is the row's length in bytes, which may include padding, so width times pixel size
    // could not replace it.
    const auto* row = static_cast<const Uint8*>(picture->pixels) + (picture->h - 4) * picture->pitch;
    // Looks at the fifth pixel from the left. SDL_GetRGB unpacks it by the surface's own format,
    // so the channel order of the loaded picture does not matter.
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + 4 * picture->format->BytesPerPixel), picture->format, &c.r, &c.g,
               &c.b);
    // The sum can reach 765, so below 150 means dark whatever the hue. The casts make the channels
    // print as numbers, since Uint8 would print as characters.
    EXPECT_LT(c.r + c.g + c.b, 150) << "bottom-left corner: " << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

// Without a display the run says so in one line, with the reason and the screenshot's place.
TEST(EndToEndTest, WithoutADisplayOneLineSaysItRunsHeadlessAndWhereTheLastFrameGoes)
{
    Scratch scratch;
    auto run = RunTypedrop(scratch, {"--seconds", "1"}, apptest::RunMode::NoDisplay);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto shot = scratch.Path() / "data" / "screenshots" / "last-run.png";
    // The entire output is compared, so one further line, even a harmless warning, fails the test.
    // The path shows that the data folder lies in the scratch folder by default.
    EXPECT_EQ(run.Output, "typedrop: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so running headless; "
                          "the last frame will be saved to " +
                              shot.string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST(EndToEndTest, AWindowlessRunWhoseDataFolderCannotBeMadeStillEndsWithItsScreenshot)
{
    Scratch scratch;
    scratch.Write("plain-file", "x"); // no folder can be made below a plain file, whoever runs this
    // The data folder would have to be created inside a plain file, so creating it must fail for
    // each user, root included.
    auto run = RunTypedrop(scratch, {"--data-dir", (scratch.Path() / "plain-file" / "data").string(), "--seconds", "1"},
                           apptest::RunMode::NoDisplay);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    const std::string marker = "the last frame will be saved to ";
    const auto at = run.Output.find(marker);
    ASSERT_NE(at, std::string::npos) << run.Output;
    // The game picks another place for the picture, which the test can learn only from the
    // message. The path runs from the marker's end to the line end: with the marker at 10 and 32
    // long and the line end at 60, that is 18 characters from 42. Without a line end, substr stops
    // at the end of the output.
    const std::filesystem::path shot =
        run.Output.substr(at + marker.size(), run.Output.find('\n', at) - at - marker.size());
    EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
    // The fallback place need not be inside the scratch folder, so the test deletes the picture
    // itself.
    std::filesystem::remove(shot);
}

/// A run that must stop with its exit code and a message: bad options, or a script (written to
/// "bad.script" and passed first with --script) that names the line at fault.
struct ExitCase
{
    std::string Name;
    std::vector<std::string> Args;
    int ExitCode;
    std::string Mentions;
    // The default initializer lets cases that need no script leave the field out.
    std::optional<std::string> Script{};
};

class ExitCodeTest : public ::testing::TestWithParam<ExitCase>
{
};

TEST_P(ExitCodeTest, ExitsWithItsCodeAndSaysWhy)
{
    Scratch scratch;
    std::vector<std::string> args;
    if (GetParam().Script)
    {
        // The scripts are written as "bad.script", the name that the expected messages repeat.
        args = {"--script", scratch.Write("bad.script", *GetParam().Script).string()};
    }
    args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
    auto run = RunTypedrop(scratch, args);
    // Both checks are EXPECTs, so a wrong exit code still lets the message be compared, and each
    // failure prints the full output.
    EXPECT_EQ(run.ExitCode, GetParam().ExitCode) << run.Output;
    EXPECT_NE(run.Output.find(GetParam().Mentions), std::string::npos) << run.Output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitCodeTest,
    ::testing::Values(
        ExitCase{"Help", {"--help"}, 0, "--screenshot TIME:FILE"}, ExitCase{"Version", {"--version"}, 0, "typedrop "},
        ExitCase{"UnknownOption", {"--bogus"}, 2, "unknown option '--bogus'"},
        ExitCase{"MissingScript", {"--script", "/nonexistent/x.script"}, 2, "cannot open the script"},
        ExitCase{
            "UnknownCommand", {"--seconds", "4"}, 2, "bad.script:2: unknown command 'dance'", "0.5 key a\n1 dance\n"},
        ExitCase{"ScriptIsAFolder", {"--script", "/"}, 2, "/: cannot open the script file: it is a folder"},
        ExitCase{"NanScriptTime", {}, 2, "bad.script:2: expected a time", "1 key a\nnan key b\n"},
        ExitCase{"InfiniteSeconds", {"--seconds", "inf"}, 2, "bad value 'inf' for option '--seconds'"},
        ExitCase{"ScreenshotAtNan", {"--screenshot", "nan:f.png"}, 2, "bad value 'nan:f.png'"},
        ExitCase{"ScreenshotAfterTheEnd",
                 {"--seconds", "1", "--screenshot", "5:late.png"},
                 2,
                 "the screenshot at 5 s (late.png) was not taken: the run ended at 1"},
        ExitCase{"ScreenshotCannotBeWritten",
                 {"--seconds", "1", "--screenshot", "0.5:/nonexistent-folder/shot.png"},
                 1,
                 "the screenshot /nonexistent-folder/shot.png could not be written"},
        ExitCase{"PathFindsNothing",
                 {"--seconds", "4"},
                 2,
                 "bad.script:2: click: no object at path 'Canvas/Keyboard/Row9/Q'",
                 "# start\n1 click Canvas/Keyboard/Row9/Q\n"}),
    [](const auto& param) { return param.param.Name; });

} // namespace
