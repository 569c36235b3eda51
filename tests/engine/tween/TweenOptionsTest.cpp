/*
 * Runs tweens on a Transform for chosen spans of time and checks where each option leaves the
 * target, the handle and the completion count. A test makes its target with MakeTransform, starts
 * a tween through Tweens and then moves time on with RunSeconds, so nothing advances between two
 * such calls. Where a value part way is checked exactly, the ease is set to linear, which makes it
 * a plain fraction of the duration. Tests that keep the default ease check only end points or
 * bounds.
 */
#include "TweenFixture.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace engine::test
{
namespace
{

// MoveX from 0 to 1 over 1 s, linear, with loops: x at given times.
struct LoopCase
{
    const char* Name;
    int Loops;
    LoopType Type;
    // Times count from the start of the tween and must ascend, because the test runs only the
    // difference between neighbours.
    std::vector<std::pair<float, float>> TimeAndX;
    // Expected handle state after the last pair: true for the endless cases, false once a counted
    // loop has run out.
    bool ActiveAtLast;
};

// googletest finds this overload through the argument's namespace and uses it to print the
// parameter by name instead of as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os)
{
    *os << c.Name;
}

class LoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase>
{
};

TEST_P(LoopTest, FollowsTheLoopType)
{
    const LoopCase& c = GetParam();
    Transform& t = MakeTransform("Target");
    Tween tween = Tweens::MoveX(t, 1, 1).SetEase(Ease::Linear).SetLoops(c.Loops, c.Type);
    float now = 0.0f;
    for (const auto& [time, x] : c.TimeAndX)
    {
        // The step is the gap since the previous check: YoyoComesBack runs 0.5, then 0.75, then
        // 0.75 s to reach 2 s.
        RunSeconds(time - now);
        now = time;
        EXPECT_NEAR(t.Position().x, x, Tolerance) << "at " << time << " s";
    }
    EXPECT_EQ(tween.IsActive(), c.ActiveAtLast);
}

// Odd yoyo loops run forwards and even ones backwards, so 1.25 s gives 1 - 0.25 = 0.75. Restart
// begins each loop at 0 again, so 2.75 s gives 0.75. Incremental adds each finished loop, so 2.5 s
// gives 2 + 0.5, and with two loops x stays at 2 even at 3 s.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTest,
    ::testing::Values(
        LoopCase{"YoyoComesBack", 2, LoopType::Yoyo, {{0.5f, 0.5f}, {1.25f, 0.75f}, {2, 0}}, false},
        LoopCase{"YoyoOddCountEndsAtTheEnd", 3, LoopType::Yoyo, {{1.5f, 0.5f}, {3, 1}}, false},
        LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, {{1.75f, 0.25f}, {2.5f, 0.5f}, {9.25f, 0.75f}}, true},
        LoopCase{"RestartJumpsBack", 3, LoopType::Restart, {{1.25f, 0.25f}, {2.75f, 0.75f}, {3, 1}}, false},
        LoopCase{"IncrementalKeepsAdding", -1, LoopType::Incremental, {{0.5f, 0.5f}, {2.5f, 2.5f}, {10, 10}}, true},
        LoopCase{"IncrementalCountStops", 2, LoopType::Incremental, {{1.5f, 1.5f}, {3, 2}}, false}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

class TweenOptionTest : public TweenFixture
{
};

TEST_F(TweenOptionTest, FromJumpsAtOnceAndReturns)
{
    Transform& t = MakeTransform("Banner", {1, 2, 3});
    // From swaps the ends: 32 becomes the start and the current y, 2, becomes the goal. Half way
    // is therefore (32 + 2) / 2 = 17, while x and z stay untouched.
    Tweens::MoveY(t, 32, 1).From().SetEase(Ease::Linear);
    EXPECT_TRUE(Near(t.Position(), {1, 32, 3})) << "before any frame";
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(t.Position(), {1, 17, 3}));
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(t.Position(), {1, 2, 3}));
}

TEST_F(TweenOptionTest, FromAGivenValueGoesToTheEnd)
{
    Transform& t = MakeTransform("Target");
    // Given a value, From replaces only the start and keeps 2 as the goal, so half way from 4 to 2
    // is 3.
    Tweens::Scale(t, 2, 1).From(Vector3{4, 4, 4}).SetEase(Ease::Linear);
    EXPECT_TRUE(Near(t.LocalScale(), {4, 4, 4}));
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(t.LocalScale(), {3, 3, 3}));
    // A relative from-tween starts at the current value plus the end value.
    Transform& level = MakeTransform("Level", {0, 5, 0});
    // The start is 5 + 30 = 35 and the goal is the old value 5. No linear ease is set, so only
    // these two ends are checked.
    Tweens::MoveY(level, 30, 1).SetRelative().From();
    EXPECT_NEAR(level.Position().y, 35.0f, Tolerance);
    RunSeconds(1.0f);
    EXPECT_NEAR(level.Position().y, 5.0f, Tolerance);
}

TEST_F(TweenOptionTest, DelayHoldsTheTweenBack)
{
    Transform& t = MakeTransform("Target");
    Tweens::MoveX(t, 1, 1).SetEase(Ease::Linear).SetDelay(1);
    RunSeconds(0.9f);
    EXPECT_EQ(t.Position().x, 0.0f);
    // 0.9 + 0.6 = 1.5 s have passed, of which the delay takes 1 s, leaving half of the one-second
    // move.
    RunSeconds(0.6f);
    EXPECT_NEAR(t.Position().x, 0.5f, Tolerance);
}

TEST_F(TweenOptionTest, KillWithoutCompletingLeavesTheTargetWhereItIs)
{
    Transform& t = MakeTransform("Target");
    int completed = 0;
    Tween tween = Tweens::MoveX(t, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    RunSeconds(0.5f);
    tween.Kill();
    // This runs past the moment the tween would have finished, so a late write or callback would
    // show up in the checks.
    RunSeconds(1.0f);
    EXPECT_NEAR(t.Position().x, 0.5f, Tolerance);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenOptionTest, KillCompletingJumpsToTheEndAndCallsBack)
{
    Transform& t = MakeTransform("Target");
    int completed = 0;
    Tween tween = Tweens::MoveX(t, 1, 1).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    RunSeconds(0.5f);
    // Completing means the end of all counted loops, not of the current one: the second yoyo loop
    // finishes at 0.
    tween.Kill(true);
    EXPECT_NEAR(t.Position().x, 0.0f, Tolerance) << "a two-loop yoyo ends where it started";
    EXPECT_EQ(completed, 1);
    // The handle has already ended, so a second completing kill must not count another completion.
    tween.Kill(true);
    RunSeconds(0.5f);
    EXPECT_EQ(completed, 1);

    // An endless tween completes at the end of the loop under way.
    Tween endless = Tweens::MoveY(t, 1, 1).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++completed; });
    // After 2.5 s the third loop is under way, going from 2 to 3, so completing lands on 3.
    RunSeconds(2.5f);
    endless.Kill(true);
    EXPECT_NEAR(t.Position().y, 3.0f, Tolerance);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenOptionTest, RealTimeTweensRunWhileTimeStandsStill)
{
    Transform& scaled = MakeTransform("Scaled");
    Transform& real = MakeTransform("Real");
    Tweens::MoveX(scaled, 1, 1).SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween follow real time, so the time scale set below affects only
    // the other one.
    Tweens::MoveX(real, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    RunSeconds(0.5f);
    EXPECT_EQ(scaled.Position().x, 0.0f);
    EXPECT_NEAR(real.Position().x, 0.5f, Tolerance);
    Time::SetTimeScale(2);
    RunSeconds(0.25f);
    // At scale 2, a quarter of a second moves the scaled tween by 0.5 from its standstill at 0,
    // while the real one goes from 0.5 to 0.75.
    EXPECT_NEAR(scaled.Position().x, 0.5f, Tolerance);
    EXPECT_NEAR(real.Position().x, 0.75f, Tolerance);
}

TEST_F(TweenOptionTest, CreatedPausedWaitsForPlay)
{
    Transform& t = MakeTransform("Target");
    Tween tween = Tweens::MoveX(t, 1, 1).SetEase(Ease::Linear).Pause();
    RunSeconds(0.5f);
    EXPECT_EQ(t.Position().x, 0.0f);
    // A paused tween is still active; only IsPlaying tells it from a running one.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    RunSeconds(0.25f);
    EXPECT_NEAR(t.Position().x, 0.25f, Tolerance);
    tween.Pause();
    RunSeconds(0.25f);
    EXPECT_NEAR(t.Position().x, 0.25f, Tolerance);
}

TEST_F(TweenOptionTest, WithoutAutoKillATweenStaysAndRestarts)
{
    Transform& t = MakeTransform("Target");
    int completed = 0;
    Tween tween = Tweens::MoveX(t, 1, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completed; });
    RunSeconds(1.5f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(completed, 1);
    // With auto-kill off, completion does not release the tween, so the target still counts as
    // tweened until the explicit Kill at the end.
    EXPECT_TRUE(Tweens::IsTweening(t));
    tween.Play();
    RunSeconds(0.25f);
    EXPECT_NEAR(t.Position().x, 1.0f, Tolerance) << "Play does not rerun a completed tween";

    tween.Restart();
    EXPECT_NEAR(t.Position().x, 0.0f, Tolerance) << "Restart puts the start value back at once";
    RunSeconds(0.5f);
    EXPECT_NEAR(t.Position().x, 0.5f, Tolerance);
    RunSeconds(0.5f);
    EXPECT_EQ(completed, 2);
    tween.Kill();
    EXPECT_FALSE(Tweens::IsTweening(t));
}

// A completion callback may restart its own tween, which then keeps going.
TEST_F(TweenOptionTest, OnCompleteCanRestartItsTween)
{
    Transform& t = MakeTransform("Target");
    int completed = 0;
    // Declared before the assignment because the callback captures the handle by reference. The
    // callback runs only inside RunSeconds, when the handle has been filled in.
    Tween tween;
    tween = Tweens::MoveX(t, 1, 0.5f)
                .SetEase(Ease::Linear)
                .OnComplete(
                    [&]
                    {
                        if (++completed < 3)
                        {
                            tween.Restart();
                        }
                    });
    // Two runs of 0.5 s complete and restart, and the remaining 0.25 s is half of the third. The
    // third completion does not restart, so the tween then ends.
    RunSeconds(1.25f);
    EXPECT_EQ(completed, 2);
    EXPECT_NEAR(t.Position().x, 0.5f, Tolerance);
    RunSeconds(0.5f);
    EXPECT_EQ(completed, 3);
    EXPECT_FALSE(tween.IsActive());
}

// The go key's pulse: endless, kept, created paused; restart and pause puts it back at rest.
TEST_F(TweenOptionTest, PunchEndsAtTheStartValue)
{
    Transform& key = MakeTransform("GoKey");
    key.SetLocalScale({2, 2, 2});
    Tween pulse = Tweens::PunchScale(key, {-0.3f, -0.3f, -0.3f}, 0.7f, 1, 1).SetLoops(-1).SetAutoKill(false).Pause();
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(key.LocalScale(), {2, 2, 2})) << "paused";
    pulse.Play();
    float smallest = 2.0f;
    for (int frame = 0; frame < 42; ++frame)
    {
        RunSeconds(FrameTime);
        // Sampled after each frame, so the deepest squeeze is found without knowing when in the
        // pulse it happens.
        smallest = std::min(smallest, key.LocalScale().x);
    }
    // The full punch reaches 2 - 0.3 = 1.7; 1.85 asks for more than half of it.
    EXPECT_LT(smallest, 1.85f) << "the punch squeezes the key";
    EXPECT_GT(smallest, 1.7f - Tolerance) << "never more than the punch";
    RunSeconds(0.2f);
    // Restart writes the resting scale at once and Pause then holds it, which the next half second
    // confirms.
    pulse.Restart().Pause();
    EXPECT_TRUE(Near(key.LocalScale(), {2, 2, 2}));
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(key.LocalScale(), {2, 2, 2}));

    Transform& label = MakeTransform("Label");
    Tween once = Tweens::PunchScale(label, {0.1f, 0.1f, 0.1f}, 1.2f, 10, 0.5f);
    RunSeconds(0.3f);
    EXPECT_FALSE(Near(label.LocalScale(), {1, 1, 1}, 1e-3f));
    // 0.3 + 0.9 s make up the whole 1.2 s, after which the scale is back at rest and the tween has
    // ended.
    RunSeconds(0.9f);
    EXPECT_TRUE(Near(label.LocalScale(), {1, 1, 1}));
    EXPECT_FALSE(once.IsActive());
}

// Elasticity 0 keeps the swings between start and punch; 1 swings past the start too.
TEST_F(TweenOptionTest, PunchElasticityBoundsTheBackSwing)
{
    for (float elasticity : {0.0f, 1.0f})
    {
        Transform& t = MakeTransform("Target");
        Tweens::PunchScale(t, {1, 1, 1}, 1, 10, elasticity).SetEase(Ease::Linear);
        float lowest = 1.0f;
        float highest = 1.0f;
        for (int frame = 0; frame < 60; ++frame)
        {
            RunSeconds(FrameTime);
            lowest = std::min(lowest, t.LocalScale().x);
            highest = std::max(highest, t.LocalScale().x);
        }
        // Start 1 plus punch 1 makes 2 the ceiling for both elasticities, and the first swing must
        // get past 1.8.
        EXPECT_GT(highest, 1.8f) << elasticity;
        EXPECT_LE(highest, 2.0f) << elasticity;
        if (elasticity == 0.0f)
        {
            EXPECT_GE(lowest, 1.0f);
        }
        else
        {
            // With elasticity 1 the scale must drop more than 0.7 below its start of 1.
            EXPECT_LT(lowest, 0.3f);
        }
        EXPECT_TRUE(Near(t.LocalScale(), {1, 1, 1})) << elasticity;
    }
}

} // namespace
} // namespace engine::test
