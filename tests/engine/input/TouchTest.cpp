/*
 * Checks which touches a frame reports, and with which phase, position and movement, after fingers
 * are fed through InputFeed. Each table case pairs the feeds made before a frame with the full
 * list of touches expected after it, and the test compares the two frame by frame. The single
 * tests cover switching multi-touch off while fingers are down and the range of valid touch
 * indices. Feeds become visible with Runtime::Frame, whereas the multi-touch switch also acts on
 * the current snapshot.
 */
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine
{
namespace
{

// A touch as the test expects to read it in one frame.
struct Seen
{
    int FingerId;
    TouchPhase Phase;
    Vector2 Position;
    // Movement since the previous frame, zero in the frame a touch begins.
    Vector2 Delta;
};

// Copies the current touches in index order. The order is part of what the cases check, so it must
// not be sorted.
std::vector<Seen> Snapshot()
{
    std::vector<Seen> out;
    for (int i = 0; i < Input::TouchCount(); ++i)
    {
        Touch t = Input::GetTouch(i);
        out.push_back({t.FingerId, t.Phase, t.Position, t.DeltaPosition});
    }
    return out;
}

const char* PhaseName(TouchPhase phase)
{
    // Indexed by the numeric value of the phase, so the names have to follow the order of the
    // enum, and a new phase needs its entry here.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[static_cast<int>(phase)];
}

struct TouchCase
{
    const char* Name;
    // Set once, before the first feed of the case.
    bool MultiTouch;
    std::vector<std::function<void()>> Frames; // feeds before each frame
    std::vector<std::vector<Seen>> Expected;   // what each frame reports
};

void PrintTo(const TouchCase& c, std::ostream* os)
{
    *os << c.Name;
}

class TouchPhaseTest : public ::testing::TestWithParam<TouchCase>
{
};

TEST_P(TouchPhaseTest, ReportsTouchesWithPhases)
{
    const TouchCase& c = GetParam();
    ASSERT_EQ(c.Frames.size(), c.Expected.size());
    Runtime runtime;
    // Has to come before the feeds: with single touch, a finger that goes down while another one
    // is down is hidden from then on.
    Input::SetMultiTouchEnabled(c.MultiTouch);
    for (std::size_t frame = 0; frame < c.Frames.size(); ++frame)
    {
        c.Frames[frame]();
        runtime.Frame();
        std::vector<Seen> seen = Snapshot();
        // Stops the case on a mismatch, because the loop below indexes the expected list by the
        // touches seen.
        ASSERT_EQ(seen.size(), c.Expected[frame].size()) << "frame " << frame;
        for (std::size_t i = 0; i < seen.size(); ++i)
        {
            const Seen& want = c.Expected[frame][i];
            EXPECT_EQ(seen[i].FingerId, want.FingerId) << "frame " << frame << " touch " << i;
            // Compares the phases as text, so that a failure prints a word instead of a number.
            EXPECT_STREQ(PhaseName(seen[i].Phase), PhaseName(want.Phase)) << "frame " << frame << " touch " << i;
            EXPECT_EQ(seen[i].Position, want.Position) << "frame " << frame << " touch " << i;
            EXPECT_EQ(seen[i].Delta, want.Delta) << "frame " << frame << " touch " << i;
        }
    }
}

using P = TouchPhase;
// A frame without feeds, in which touches carry on or drop out by themselves.
const auto Nothing = [] {};

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPhaseTest,
    ::testing::Values(TouchCase{"DownHoldMoveUp",
                                true,
                                {[] {
                                     // Followed through: the move from (10, 10) to (25, 5) reports
                                     // a delta of (15, -5). The release at the same spot gives a
                                     // zero delta, and the Ended touch is reported for one frame
                                     // before it disappears.
                                     InputFeed::TouchDown(3, {10, 10});
                                 },
                                 Nothing,
                                 [] {
                                     InputFeed::TouchMove(3, {25, 5});
                                 },
                                 [] {
                                     InputFeed::TouchUp(3, {25, 5});
                                 },
                                 Nothing},
                                {{{3, P::Began, {10, 10}, {}}},
                                 {{3, P::Stationary, {10, 10}, {}}},
                                 {{3, P::Moved, {25, 5}, {15, -5}}},
                                 {{3, P::Ended, {25, 5}, {}}},
                                 {}}},
                      TouchCase{"MoveBackToTheSameSpotIsStationary",
                                true,
                                {[] {
                                     InputFeed::TouchDown(0, {10, 10});
                                 },
                                 []
                                 {
                                     // The phase comes from the net movement of the frame. Out to
                                     // (40, 40) and back to (10, 10) adds up to zero, so the touch
                                     // is Stationary and not Moved.
                                     InputFeed::TouchMove(0, {40, 40});
                                     InputFeed::TouchMove(0, {10, 10});
                                 }},
                                {{{0, P::Began, {10, 10}, {}}}, {{0, P::Stationary, {10, 10}, {}}}}},
                      TouchCase{"TapInOneFrameShowsBeganThenEnded",
                                true,
                                {[]
                                 {
                                     // Both feeds arrive before one frame, but a touch shows one
                                     // phase per frame. Began comes first, already at the last
                                     // position (6, 5), and Ended is held back to the next frame,
                                     // so a fast tap is not lost.
                                     InputFeed::TouchDown(1, {5, 5});
                                     InputFeed::TouchUp(1, {6, 5});
                                 },
                                 Nothing, Nothing},
                                {{{1, P::Began, {6, 5}, {}}}, {{1, P::Ended, {6, 5}, {}}}, {}}},
                      TouchCase{"CancelEndsWithCanceled",
                                true,
                                {[] {
                                     InputFeed::TouchDown(2, {5, 5});
                                 },
                                 [] { InputFeed::TouchCancel(2); }, Nothing},
                                {{{2, P::Began, {5, 5}, {}}}, {{2, P::Canceled, {5, 5}, {}}}, {}}},
                      TouchCase{"TwoFingersInOrderOfDown",
                                true,
                                {[]
                                 {
                                     // Touches are listed in the order they went down, not by
                                     // finger id, so 7 stands before 4. Once 7 is gone, 4 moves up
                                     // to index 0.
                                     InputFeed::TouchDown(7, {1, 1});
                                     InputFeed::TouchDown(4, {2, 2});
                                 },
                                 [] {
                                     InputFeed::TouchUp(7, {1, 1});
                                 },
                                 Nothing},
                                {{{7, P::Began, {1, 1}, {}}, {4, P::Began, {2, 2}, {}}},
                                 {{7, P::Ended, {1, 1}, {}}, {4, P::Stationary, {2, 2}, {}}},
                                 {{4, P::Stationary, {2, 2}, {}}}}},
                      TouchCase{
                          "SingleTouchHidesLaterFingersForTheirWholeLife",
                          false,
                          {[]
                           {
                               // Finger 1 goes down while finger 0 is down, so it stays hidden for
                               // good: its move two frames later reports nothing, although finger
                               // 0 has left by then.
                               InputFeed::TouchDown(0, {1, 1});
                               InputFeed::TouchDown(1, {2, 2});
                           },
                           [] {
                               InputFeed::TouchUp(0, {1, 1});
                           },
                           [] {
                               InputFeed::TouchMove(1, {3, 3});
                           },
                           [] {
                               // Finger 1 has not been lifted, yet finger 2 is shown: a hidden
                               // finger does not block a new one.
                               InputFeed::TouchDown(2, {9, 9});
                           }},
                          {{{0, P::Began, {1, 1}, {}}}, {{0, P::Ended, {1, 1}, {}}}, {}, {{2, P::Began, {9, 9}, {}}}}},
                      TouchCase{"MoveOrUpOfAnUnknownFingerIsIgnored",
                                true,
                                {[]
                                 {
                                     // Neither finger went down before, so no touch is created and
                                     // the frame is empty.
                                     InputFeed::TouchMove(5, {1, 1});
                                     InputFeed::TouchUp(6, {1, 1});
                                 }},
                                {{}}}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(MultiTouchTest, SwitchingOffKeepsOnlyTheFirstFinger)
{
    Runtime runtime;
    EXPECT_TRUE(Input::MultiTouchEnabled());
    InputFeed::TouchDown(0, {1, 1});
    InputFeed::TouchDown(1, {2, 2});
    runtime.Frame();
    ASSERT_EQ(Input::TouchCount(), 2);

    // Takes effect without a Frame call: the count drops from 2 to 1 at once.
    Input::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Input::MultiTouchEnabled());
    EXPECT_EQ(Input::TouchCount(), 1) << "the switch applies to the current snapshot too";
    runtime.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);

    // The hidden finger does not appear when the first one lifts, nor when multi-touch returns.
    InputFeed::TouchUp(0, {1, 1});
    // The first frame reports finger 0 as Ended, the second one drops it.
    runtime.Frame();
    runtime.Frame();
    Input::SetMultiTouchEnabled(true);
    runtime.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // Finger 1 has to go up and down again to be seen. Both feeds fit into one frame, and the same
    // id then starts a new touch with Began.
    InputFeed::TouchUp(1, {2, 2});
    InputFeed::TouchDown(1, {4, 4});
    runtime.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
}

// Valid indices run from 0 to TouchCount() - 1. With one touch, index 1 is already outside, and a
// negative index throws as well.
TEST(MultiTouchTest, GetTouchOutsideTheFrameThrows)
{
    Runtime runtime;
    InputFeed::TouchDown(0, {1, 1});
    runtime.Frame();
    EXPECT_NO_THROW(Input::GetTouch(0));
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

} // namespace
} // namespace engine
