/*
 * Checks how mouse and touch input becomes taps, swipes and drags, and how a lane runner and a
 * paddle move by them. Input is fed through InputFeed, InputManagerExample turns it into static
 * flags and its own press state during the next frame, and the movement components act on those. A
 * test therefore feeds first, runs a frame, and reads the flags before the next frame replaces
 * them. SwipeScene wraps these steps in Drag, Release and Swipe, which the other fixtures build
 * on.
 */
#include "engine/input/InputFeed.h"
#include "kit/input/InputManagerExample.h"
#include "kit/input/PlayerMovementHoldExample.h"
#include "kit/input/PlayerMovementSwipeExample.h"
#include "tests/kit/KitFixture.h"

#include <string>

namespace kit::test
{
namespace
{
using engine::GameObject;
using engine::InputFeed;
using engine::Vector2;
using engine::Vector3;

/// The four swipe flags and the tap flag of the last frame, as letters: "T" tap, "L", "R",
/// "U", "D"; "-" for none.
std::string Flags()
{
    // The letters are added in a fixed order and none excludes another, so two flags raised in one
    // frame would show up, for example as "TR".
    std::string flags;
    flags += InputManagerExample::Tap ? "T" : "";
    flags += InputManagerExample::SwipeLeft ? "L" : "";
    flags += InputManagerExample::SwipeRight ? "R" : "";
    flags += InputManagerExample::SwipeUp ? "U" : "";
    flags += InputManagerExample::SwipeDown ? "D" : "";
    return flags.empty() ? "-" : flags;
}

class SwipeScene : public KitFixture
{
protected:
    SwipeScene() : _input(Make("Input").AddComponent<InputManagerExample>()) {}

    /// Press at `from`, then move by `delta` while held, one frame each; the flags of the
    /// press frame and of the move frame.
    std::pair<std::string, std::string> Drag(Vector2 from, Vector2 delta)
    {
        // Bringing the pointer to the start first makes the later movement exactly delta, whatever
        // position an earlier drag left it at.
        InputFeed::PointerMove(from);
        InputFeed::PointerDown(0, from);
        Frames(1);
        // Must be read here, because the flags of the press frame are gone after the next frame.
        std::string pressed = Flags();
        InputFeed::PointerMove(from + delta);
        Frames(1);
        return {pressed, Flags()};
    }
    void Release(Vector2 at)
    {
        InputFeed::PointerUp(0, at);
        Frames(1);
    }
    /// A full swipe of 200 pixels sideways, released, then frames until any glide has ended.
    void Swipe(float direction)
    {
        // Twice the swipe threshold: from x 270 the pointer ends at 470 or at 70.
        Drag({270.0f, 500.0f}, {200.0f * direction, 0.0f});
        Release({270.0f + 200.0f * direction, 500.0f});
        // 15 frames are 0.25 s, more than the 0.2 s of a glide, so the next swipe is not ignored.
        Frames(15);
    }

    InputManagerExample& _input;
};

TEST_F(SwipeScene, TheFirstInputManagerRegisters)
{
    EXPECT_EQ(InputManagerExample::Instance.Get(), &_input);
    Make("Second").AddComponent<InputManagerExample>();
    EXPECT_EQ(InputManagerExample::Instance.Get(), &_input);
}

struct SwipeCase
{
    const char* name;
    Vector2 delta;
    const char* expected; // the flags of the frame the pointer moved in
};

class SwipeRecognition : public SwipeScene, public ::testing::WithParamInterface<SwipeCase>
{
};

TEST_P(SwipeRecognition, OneDirectionPerPressPastOneHundredPixels)
{
    const SwipeCase& c = GetParam();
    auto [pressed, moved] = Drag({200.0f, 400.0f}, c.delta);
    EXPECT_EQ(pressed, "T") << "a press taps in its first frame only";
    EXPECT_EQ(moved, c.expected);
    bool swiped = std::string(c.expected) != "-";
    EXPECT_EQ(_input.IsDragging(), !swiped) << "a swipe ends the press";

    // The same press goes on to three times the distance, for example 450 pixels to the left after
    // a swipe at 150. If the swipe had not ended the press, this would count as another one.
    InputFeed::PointerMove(Vector2{200.0f, 400.0f} + c.delta * 3.0f);
    Frames(1);
    EXPECT_EQ(Flags(), swiped ? "-" : Flags()) << "at most one swipe per press";
    if (swiped)
    {
        EXPECT_EQ(_input.SwipeDelta(), Vector2{});
    }
}

// The distance must be greater than 100 pixels and is measured along the straight line: 80 by 80
// is about 113 and swipes, though neither axis reaches 100. The axis with the larger movement then
// gives the direction, and a tie goes to the vertical, so -90 by 89 is left while -80 by -80 is
// down.
INSTANTIATE_TEST_SUITE_P(InputManagerExample, SwipeRecognition,
                         ::testing::Values(SwipeCase{"ExactlyOneHundredIsNoSwipe", {100.0f, 0.0f}, "-"},
                                           SwipeCase{"JustOverIsASwipe", {100.1f, 0.0f}, "R"},
                                           SwipeCase{"Left", {-150.0f, 20.0f}, "L"},
                                           SwipeCase{"Up", {0.0f, 101.0f}, "U"},
                                           SwipeCase{"Down", {30.0f, -120.0f}, "D"},
                                           SwipeCase{"ExactDiagonalIsVertical", {80.0f, 80.0f}, "U"},
                                           SwipeCase{"ExactDiagonalDownLeft", {-80.0f, -80.0f}, "D"},
                                           SwipeCase{"MostlySidewaysIsHorizontal", {-90.0f, 89.0f}, "L"}),
                         CaseName{});

TEST_F(SwipeScene, APressReleasedInPlaceIsATapAndNoSwipe)
{
    InputFeed::PointerDown(0, {50.0f, 50.0f});
    Frames(1);
    EXPECT_EQ(Flags(), "T");
    EXPECT_TRUE(_input.IsDragging());
    EXPECT_EQ(_input.StartTouch(), (Vector2{50.0f, 50.0f}));
    Release({50.0f, 50.0f});
    EXPECT_EQ(Flags(), "-");
    EXPECT_FALSE(_input.IsDragging());
    // The end of a press puts the start point back to zero, so no later press can measure from the
    // old one.
    EXPECT_EQ(_input.StartTouch(), Vector2{});
}

TEST_F(SwipeScene, ATouchBeginningTapsAndItsEndResets)
{
    // A touch goes through the same state as the mouse button: it taps in its first frame, sets
    // the start point and ends the drag when lifted.
    InputFeed::TouchDown(1, {60.0f, 60.0f});
    Frames(1);
    EXPECT_EQ(Flags(), "T");
    EXPECT_EQ(_input.StartTouch(), (Vector2{60.0f, 60.0f}));
    InputFeed::TouchUp(1, {60.0f, 60.0f});
    Frames(1);
    EXPECT_FALSE(_input.IsDragging());
}

/// A lane runner at the origin driven by swipes.
class LaneRunner : public SwipeScene
{
protected:
    LaneRunner() : _runner(Make("Runner").GetTransform())
    {
        _runner.GetGameObject().AddComponent<PlayerMovementSwipeExample>();
    }

    engine::Transform& _runner;
};

TEST_F(LaneRunner, StepsOneLanePerSwipeUpToTheLimitOnEachSide)
{
    // Each pair is a swipe direction and the lane expected after it. The count is a signed lane
    // number, not a total of swipes: the third swipe to the right stays at 2, four to the left
    // lead from 2 to -2, and the fifth changes nothing.
    const std::vector<std::pair<float, int>> steps{{1, 1},  {1, 2},   {1, 2},   {-1, 1},
                                                   {-1, 0}, {-1, -1}, {-1, -2}, {-1, -2}};
    for (auto [direction, lane] : steps)
    {
        Swipe(direction);
        EXPECT_EQ(_input.SwipeCount(), lane);
        EXPECT_NEAR(_runner.Position().x, 3.0f * static_cast<float>(lane), 1e-4f) << "lanes are 3 units apart";
    }
}

TEST_F(LaneRunner, GlidesOverTwoTenthsOfASecondAndIgnoresSwipesMeanwhile)
{
    Drag({270.0f, 500.0f}, {200.0f, 0.0f}); // the glide's first step runs in this frame
    EXPECT_TRUE(_input.IsMoving());
    EXPECT_FLOAT_EQ(_runner.Position().x, 0.0f) << "the first step is the start";
    Release({470.0f, 500.0f});
    // With the release frame that makes five frames after the start, about 0.083 s of the 0.2 s
    // glide. The wide bounds only ask that the runner is between the lanes, so they don't depend
    // on the exact curve of the glide.
    Frames(4);
    float midway = _runner.Position().x;
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 2.5f);

    // These two frames end about 0.117 s after the start, so the glide is still running when the
    // second swipe is recognised.
    Drag({270.0f, 500.0f}, {200.0f, 0.0f}); // a second swipe while gliding
    EXPECT_EQ(_input.SwipeCount(), 1) << "ignored while the glide runs";
    Release({470.0f, 500.0f});
    // By now 18 frames, or 0.3 s, have passed since the start, so the glide must be over. Resting
    // at 3 and not at 6 shows that the ignored swipe was not saved up for later.
    Frames(10);
    EXPECT_FALSE(_input.IsMoving());
    EXPECT_FLOAT_EQ(_runner.Position().x, 3.0f) << "the glide lands on the lane";
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "target X : "));
}

TEST_F(LaneRunner, RunsForwardAtTwoUnitsPerSecondWhileOnlyXIsSteered)
{
    // 30 frames are 0.5 s, which at 2 units per second gives z 1.
    Frames(30);
    EXPECT_NEAR(_runner.Position().z, 1.0f, 1e-3f);
    Swipe(-1.0f);
    EXPECT_NEAR(_runner.Position().x, -3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(_runner.Position().y, 0.0f);
    // Swipe runs 18 frames: two for the drag, one for the release and 15 to wait. That makes 48
    // frames or 0.8 s in all and z 1.6, so the glide in x must not hold up the forward run.
    EXPECT_NEAR(_runner.Position().z, 2.0f * static_cast<float>(30 + 18) * FrameTime, 1e-3f);
}

struct HoldCase
{
    const char* name;
    void (*begin)(); // input of a first frame, before the paddle is placed
    float startX;    // where the paddle is placed after that frame
    void (*then)();  // input of the frame under test
    float expectedX;
};

class HoldToMove : public SwipeScene, public ::testing::WithParamInterface<HoldCase>
{
};

TEST_P(HoldToMove, FollowsTheHorizontalHoldWithinBounds)
{
    const HoldCase& c = GetParam();
    GameObject& paddle = Make("Paddle");
    paddle.AddComponent<PlayerMovementHoldExample>();
    c.begin();
    Frames(1);
    // Placing the paddle after the first frame wipes out whatever that frame did to it, so only
    // the second frame is measured. The values 1 and 2 for y and z would reveal a move that resets
    // the other axes.
    paddle.GetTransform().SetPosition({c.startX, 1.0f, 2.0f});
    c.then();
    Frames(1);
    EXPECT_NEAR(paddle.GetTransform().Position().x, c.expectedX, 1e-4f);
    EXPECT_FLOAT_EQ(paddle.GetTransform().Position().y, 1.0f);
    EXPECT_FLOAT_EQ(paddle.GetTransform().Position().z, 2.0f);
}

// The test calls both functions of a case without a check, so a case without input needs one that
// does nothing.
void Nothing() {}
void PressMouse()
{
    InputFeed::PointerMove({100.0f, 100.0f});
    InputFeed::PointerDown(0, {100.0f, 100.0f});
}
void MoveMouseBy20()
{
    InputFeed::PointerMove({120.0f, 100.0f});
}
// 200 pixels would move 200 * 0.1 * 30 / 60 = 10 units, from 2.5 to 12.5, so the result of 3 comes
// from the bound.
void MoveMouseBy200()
{
    InputFeed::PointerMove({300.0f, 100.0f});
}
// Sets the position without pressing, so the following move is the same 20 pixels as in a drag and
// only the button is missing.
void PlaceMouse()
{
    InputFeed::PointerMove({100.0f, 100.0f});
}
void TouchDown()
{
    InputFeed::TouchDown(3, {200.0f, 100.0f});
}
// Uses the same touch number as TouchDown, so it continues that touch; from x 200 to 92 is 108
// pixels to the left.
void TouchMoveLeft108()
{
    InputFeed::TouchMove(3, {92.0f, 100.0f});
}

// "Mouse X" is 0.1 per pixel: 20 pixels in a frame move 20 * 0.1 * 30 / 60 = 1 unit. A touch
// moves 5 / 540 of its pixels: 108 pixels move 108 * 5 / 540 * 30 / 60 = 0.5 units.
INSTANTIATE_TEST_SUITE_P(InputManagerExample, HoldToMove,
                         ::testing::Values(HoldCase{"NoInputKeepsX", Nothing, 1.0f, Nothing, 1.0f},
                                           HoldCase{"NoInputStillClampsX", Nothing, 5.0f, Nothing, 3.0f},
                                           HoldCase{"MouseDragMovesX", PressMouse, 0.0f, MoveMouseBy20, 1.0f},
                                           HoldCase{"MouseDragStopsAtMaxX", PressMouse, 2.5f, MoveMouseBy200, 3.0f},
                                           HoldCase{"MouseMovingWithoutTheButtonDoesNothing", PlaceMouse, 0.0f,
                                                    MoveMouseBy20, 0.0f},
                                           HoldCase{"TouchBeganAddsNothingButClamps", Nothing, -4.0f, TouchDown, -3.0f},
                                           HoldCase{"TouchMovedMovesX", TouchDown, 0.0f, TouchMoveLeft108, -0.5f}),
                         CaseName{});

} // namespace
} // namespace kit::test
