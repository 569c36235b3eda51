/*
 * Feeds short scripts as text to app::ParseScriptText and checks the list of timed commands that
 * comes back, so no game has to run. One script line can become several commands: typed text turns
 * into keys, a drag into pointer steps. The last part hands the parser one malformed line per case
 * and expects an app::ScriptError whose message leads to that line.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

namespace
{
using Kind = app::ScriptCommand::Kind;

TEST(ScriptTest, ReadsCommandsSortedByTimeAndSpellsTypedText)
{
    // The tap is written after the click and the inspect but has the earliest time, so it must
    // come out first.
    auto commands = app::ParseScriptText("# a comment\n"
                                         "2 click Canvas/Keyboard/Row4/Go\n"
                                         "2.5 inspect Level 3(Clone)/Gate0\n"
                                         "0.5 tap 270 400   # the play area\n"
                                         "\n"
                                         "1 type Hi there\n"
                                         "3 quit\n",
                                         "s.script");
    std::vector<std::pair<double, std::string>> seen;
    for (const auto& c : commands)
    {
        seen.emplace_back(c.At, c.What == Kind::Tap ? "tap" : c.Argument);
    }
    // The eight characters of "Hi there" start at 1 and follow 0.1 seconds apart, so the last
    // falls at 1 + 7 * 0.1 = 1.7, ahead of the click at 2. The capital comes out as "h".
    std::vector<std::pair<double, std::string>> expected = {{0.5, "tap"},
                                                            {1.0, "h"},
                                                            {1.1, "i"},
                                                            {1.2, "space"},
                                                            {1.3, "t"},
                                                            {1.4, "h"},
                                                            {1.5, "e"},
                                                            {1.6, "r"},
                                                            {1.7, "e"},
                                                            {2.0, "Canvas/Keyboard/Row4/Go"},
                                                            {2.5, "Level 3(Clone)/Gate0"},
                                                            {3.0, ""}};
    // A wrong count ends the test here, because the loop below indexes both lists up to the
    // expected size.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(seen[i].first, expected[i].first, 1e-9) << i;
        EXPECT_EQ(seen[i].second, expected[i].second) << i;
    }
    EXPECT_FLOAT_EQ(commands[0].X, 270.0f);
    // Line counts from 1 in the text as written, comment lines included, and sorting does not
    // change it.
    EXPECT_EQ(commands[0].Line, 4);
}

TEST(ScriptTest, TypeKeepsTheSpacesItsTextStartsWith)
{
    // One blank ends the command word; every further space is typed, blanks at the end are not.
    auto commands = app::ParseScriptText("1 type   hi  # two spaces, then hi\n", "s.script");
    std::vector<std::string> keys;
    for (const auto& c : commands)
    {
        keys.push_back(c.Argument);
    }
    // Three blanks follow the command word, so two are typed; the two before the # give no key.
    EXPECT_EQ(keys, (std::vector<std::string>{"space", "space", "h", "i"}));
}

TEST(ScriptTest, PointerCommandsReadTheirPointsAndButtons)
{
    auto commands = app::ParseScriptText("1 tap 10 20 right\n"
                                         "2 press 30 40\n"
                                         "2.5 move 35 45\n"
                                         "3 release middle\n",
                                         "s.script");
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].What, Kind::Tap);
    // Right is 1 and middle is 2; a line that names no button, like the press, gets 0.
    EXPECT_EQ(commands[0].Button, 1);
    EXPECT_EQ(commands[1].What, Kind::Press);
    EXPECT_EQ(commands[1].Button, 0);
    EXPECT_FLOAT_EQ(commands[1].Y, 40.0f);
    EXPECT_EQ(commands[2].What, Kind::Move);
    EXPECT_FLOAT_EQ(commands[2].X, 35.0f);
    EXPECT_EQ(commands[3].What, Kind::Release);
    EXPECT_EQ(commands[3].Button, 2);
}

TEST(ScriptTest, ADragIsAPressAMoveEveryFrameAndAReleaseAFrameLater)
{
    // 0.05 seconds are three frames of 1/60, so the way from (100, 500) to (400, 200) is cut into
    // thirds: the moves reach x 200, 300 and 400 while y falls to 400, 300 and 200.
    auto commands = app::ParseScriptText("1 drag 100 500 400 200 0.05\n", "s.script");
    std::vector<Kind> kinds;
    for (const auto& c : commands)
    {
        kinds.push_back(c.What);
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Press, Kind::Move, Kind::Move, Kind::Move, Kind::Release}));
    EXPECT_FLOAT_EQ(commands[0].X, 100.0f);
    EXPECT_FLOAT_EQ(commands[1].X, 200.0f);
    EXPECT_FLOAT_EQ(commands[1].Y, 400.0f);
    EXPECT_NEAR(commands[1].At, 1.0 + 1.0 / 60.0, 1e-9);
    EXPECT_FLOAT_EQ(commands[3].X, 400.0f);
    EXPECT_NEAR(commands[3].At, 1.05, 1e-9);
    EXPECT_NEAR(commands[4].At, 1.05 + 1.0 / 60.0, 1e-9);
}

// Name becomes the end of the test's name, so it must be unique and hold only letters, digits or
// underscores. Mentions is a piece of the expected message, not all of it.
struct BadLine
{
    std::string Name;
    std::string Text;
    std::string Mentions;
};

class ScriptErrorTest : public ::testing::TestWithParam<BadLine>
{
};

TEST_P(ScriptErrorTest, NamesTheFileAndLine)
{
    try
    {
        app::ParseScriptText("1 key a\n" + GetParam().Text + "\n", "bad.script");
        FAIL() << "no error for: " << GetParam().Text;
    }
    catch (const app::ScriptError& e)
    {
        std::string message = e.what();
        EXPECT_NE(message.find("bad.script:2:"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().Mentions), std::string::npos) << message;
    }
}

// Some of these numbers are finite and still refused: 1e30 would even fit a float, so a check for
// nan and infinity alone would let it through. An hour's drag at one move per frame would make
// 216000 moves, hence the limit on its seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptErrorTest,
    ::testing::Values(
        BadLine{"UnknownCommand", "1 jump", "unknown command 'jump'"},
        BadLine{"TimeNotANumber", "soon tap 1 2", "soon"}, BadLine{"NegativeTime", "-1 key a", "-1"},
        BadLine{"NanTime", "nan key a", "'nan'"}, BadLine{"InfiniteTime", "inf key a", "'inf'"},
        BadLine{"AbsurdTime", "1e300 key a", "'1e300'"}, BadLine{"TapOneCoordinate", "1 tap 10", "tap X Y"},
        BadLine{"TapAtNan", "1 tap 1e300 nan", "'1e300 nan'"}, BadLine{"TapAtInfinity", "1 tap 5 -inf", "'5 -inf'"},
        BadLine{"TapFarOffScreen", "1 tap 1e30 5", "'1e30 5'"}, BadLine{"UnknownKey", "1 key enter", "enter"},
        BadLine{"TypeADigit", "1 type a1", "'1'"},
        BadLine{"TapWithAnUnknownButton", "1 tap 1 2 3", "the button is left, right or middle, found '3'"},
        BadLine{"PressOneCoordinate", "1 press 5", "press X Y"},
        BadLine{"MoveWithAButton", "1 move 5 5 right", "move X Y"},
        BadLine{"ReleaseTwoButtons", "1 release left right", "release [left|right|middle]"},
        BadLine{"DragWithoutItsSeconds", "1 drag 1 2 3 4", "drag X1 Y1 X2 Y2 SECONDS"},
        BadLine{"DragForAnHour", "1 drag 1 2 3 4 3600", "at most 60"},
        BadLine{"DragToNowhere", "1 drag 1 2 nan 4 1", "'nan 4'"}, BadLine{"ClickNothing", "1 click", "object path"},
        BadLine{"InspectNothing", "1 inspect", "object path"},
        BadLine{"QuitWithArguments", "1 quit now", "no arguments"}),
    [](const auto& param) { return param.param.Name; });
} // namespace
