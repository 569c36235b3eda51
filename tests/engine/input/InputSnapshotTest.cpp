/*
 * Checks how fed input turns into the per-frame state that game code queries. Presses, releases
 * and pointer moves go in through InputFeed, Runtime::Frame turns them into a snapshot, and the
 * Input queries read that snapshot. The parameterised test replays short feed scripts against two
 * mouse buttons and two keys, and the single tests cover timing, axes, screen size and refused
 * input. A Runtime has to exist before anything is fed, since feeds without one are dropped with
 * an error.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine
{
namespace
{

// What the snapshot shows for one button or key in one frame.
struct PressState
{
    // A press took effect since the last frame. It can be true while Held is false, when the
    // release came in the same frame.
    bool Down;
    // The state left after the last feed of the frame, so the order of feeds within a frame
    // matters here.
    bool Held;
    bool Up;
    bool operator==(const PressState&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the type. Without it a failed comparison would print raw bytes.
void PrintTo(const PressState& s, std::ostream* os)
{
    *os << "{down " << s.Down << ", held " << s.Held << ", up " << s.Up << "}";
}

// 'd' feeds a press, 'u' a release; each string is one frame's feeds.
struct SnapshotCase
{
    const char* Name;
    std::vector<std::string> Frames;
    std::vector<PressState> Expected;
};

// The same rules hold for a mouse button and for a key: both are fed through one device.
struct Device
{
    const char* Name;
    // Feeds one press (true) or one release (false); the effect shows in Read after the next
    // frame.
    std::function<void(bool press)> Feed;
    std::function<PressState()> Read;
};

// Built on the first call and shared by all cases. The entries hold no input state of their own;
// that lives in the Runtime.
const std::vector<Device>& Devices()
{
    static const std::vector<Device> devices = {
        {"primary button",
         [](bool press) {
             press ? InputFeed::PointerDown(0, {10, 20}) : InputFeed::PointerUp(0, {10, 20});
         },
         [] {
             return PressState{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
         }},
        {"secondary button", [](bool press) { press ? InputFeed::PointerDown(1, {}) : InputFeed::PointerUp(1, {}); },
         [] {
             return PressState{Input::GetMouseButtonDown(1), Input::GetMouseButton(1), Input::GetMouseButtonUp(1)};
         }},
        {"key a", [](bool press) { press ? InputFeed::KeyDown(KeyCode::A) : InputFeed::KeyUp(KeyCode::A); },
         [] {
             return PressState{Input::GetKeyDown(KeyCode::A), Input::GetKey(KeyCode::A), Input::GetKeyUp(KeyCode::A)};
         }},
        {"key space", [](bool press) { press ? InputFeed::KeyDown(KeyCode::Space) : InputFeed::KeyUp(KeyCode::Space); },
         []
         {
             return PressState{Input::GetKeyDown(KeyCode::Space), Input::GetKey(KeyCode::Space),
                               Input::GetKeyUp(KeyCode::Space)};
         }},
    };
    return devices;
}

constexpr PressState Idle{false, false, false};
constexpr PressState WentDown{true, true, false};
constexpr PressState Holding{false, true, false};
constexpr PressState WentUp{false, false, true};
// Pressed and released between two frames: both edges show, although nothing is held any more.
constexpr PressState Tapped{true, false, true};

void PrintTo(const SnapshotCase& c, std::ostream* os)
{
    *os << c.Name;
}

class InputSnapshotTest : public ::testing::TestWithParam<SnapshotCase>
{
};

TEST_P(InputSnapshotTest, EveryDeviceFollowsThePreviousCurrentRules)
{
    const SnapshotCase& c = GetParam();
    // The loop indexes both lists by frame, so a case with unequal lengths has to stop here.
    ASSERT_EQ(c.Frames.size(), c.Expected.size());
    for (const Device& device : Devices())
    {
        // A new Runtime for each device, so that nothing held or fed in one run reaches the next.
        Runtime runtime;
        for (std::size_t frame = 0; frame < c.Frames.size(); ++frame)
        {
            for (char feed : c.Frames[frame])
            {
                // Any character other than 'd' counts as a release.
                device.Feed(feed == 'd');
            }
            runtime.Frame();
            EXPECT_EQ(device.Read(), c.Expected[frame]) << device.Name << ", frame " << frame;
        }
    }
}

// A release and a press both count only if they change the state at that point of the script. With
// the button held, "ud" releases and presses again, so all three flags are true and the next frame
// is Holding. A second "d" while held changes nothing, and a "u" without a press gives Idle.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputSnapshotTest,
    ::testing::Values(SnapshotCase{"PressHoldRelease", {"d", "", "u", ""}, {WentDown, Holding, WentUp, Idle}},
                      SnapshotCase{"PressAndReleaseInOneFrameShowBoth", {"du", ""}, {Tapped, Idle}},
                      SnapshotCase{"ReleaseAndPressInOneFrameWhileHeld",
                                   {"d", "ud", ""},
                                   {WentDown, PressState{true, true, true}, Holding}},
                      SnapshotCase{"RepeatedPressIsOneDown", {"d", "d", "u"}, {WentDown, Holding, WentUp}},
                      SnapshotCase{"ReleaseWithoutPressIsNothing", {"u", ""}, {Idle, Idle}},
                      SnapshotCase{"NothingFedIsIdle", {"", ""}, {Idle, Idle}}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(InputTest, FeedsWaitForTheNextSnapshot)
{
    Runtime runtime;
    runtime.Frame();
    InputFeed::PointerDown(0, {100, 200});
    InputFeed::KeyDown(KeyCode::Return);
    // Still the snapshot of the first frame: the feeds above are queued until the next Frame call.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_EQ(Input::MousePosition(), Vector2{});
    runtime.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_EQ(Input::MousePosition(), (Vector2{100, 200}));
    EXPECT_FALSE(Input::GetKey(KeyCode::Backspace));
}

TEST(InputTest, MouseAxesAreThisFramesPointerMovement)
{
    Runtime runtime;
    // Sets the starting point for the movement measured in the next frame.
    InputFeed::PointerMove({100, 100});
    runtime.Frame();
    InputFeed::PointerMove({130, 90});
    InputFeed::PointerMove({150, 80});
    runtime.Frame();
    // The axis covers the whole frame, not just the last move: x goes 100 to 130 to 150, which is
    // 50 units and reads as 5.0, a factor of 0.1. In the same way y goes 100 to 80 and reads as
    // -2.0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    runtime.Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    // A press carries a position too and counts as movement: 150 to 140 is -10 units, read as
    // -1.0.
    InputFeed::PointerDown(0, {140, 80});
    runtime.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -1.0f);
}

TEST(InputTest, ScreenSizeDefaultsAndRefusesEmptySizes)
{
    Runtime runtime;
    EXPECT_EQ(Input::ScreenWidth(), 540);
    EXPECT_EQ(Input::ScreenHeight(), 960);
    InputFeed::SetScreenSize(720, 1280);
    // Unlike presses and moves, the size takes effect at once, without a Frame call.
    EXPECT_EQ(Input::ScreenWidth(), 720);
    EXPECT_EQ(Input::ScreenHeight(), 1280);
    LogCapture log;
    InputFeed::SetScreenSize(0, 1280);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "screen size 0 x 1280"));
    // One empty side refuses the whole call, and the last good size stays.
    EXPECT_EQ(Input::ScreenWidth(), 720);
}

TEST(InputTest, UnknownButtonIsRefusedLoudly)
{
    Runtime runtime;
    LogCapture log;
    InputFeed::PointerDown(7, {});
    runtime.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "pointer button 7"));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

// No Runtime is created here on purpose. Feeds log an error that names the call, while queries
// quietly return idle values and the default screen width.
TEST(InputTest, WithoutRuntimeFeedsAreDroppedLoudlyAndQueriesAreIdle)
{
    LogCapture log;
    InputFeed::KeyDown(KeyCode::Z);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "InputFeed::KeyDown: no runtime"));
    EXPECT_FALSE(Input::GetKey(KeyCode::Z));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::ScreenWidth(), 540);
}

} // namespace
} // namespace engine
