/*
 * Checks which tweens TweenSystem counts for a target, what ends them, and what a handle does once
 * its tween is gone. The fixture tests create tweens through Tweens and then look at the result
 * through the handle, the target or the system of the current Runtime. The last test uses no
 * fixture, so tweens are requested while there is no Runtime to hold them.
 */
#include "engine/tween/TweenSystem.h"

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine::test
{
namespace
{

class TweenSystemTest : public TweenFixture
{
protected:
    // Looked up on each call from the current Runtime, so it may be used only while one exists.
    TweenSystem& System() { return Runtime::Current()->System<TweenSystem>(); }
};

TEST_F(TweenSystemTest, KillingByTargetStopsOnlyThatTargetsTweens)
{
    Transform& a = MakeTransform("A");
    Transform& b = MakeTransform("B");
    Tweens::MoveX(a, 1, 1).SetEase(Ease::Linear);
    Tweens::Scale(a, 2, 1).SetEase(Ease::Linear);
    Tween other = Tweens::MoveX(b, 1, 1).SetEase(Ease::Linear);
    RunSeconds(0.5f);
    EXPECT_TRUE(System().IsTweening(a));
    // The count covers both the move and the scale. Each stops half way, x at 0.5 and scale at 1.5
    // on its way from 1 to 2, while b goes on to 0.75.
    EXPECT_EQ(System().KillTweensOf(a), 2);
    EXPECT_FALSE(System().IsTweening(a));
    EXPECT_TRUE(System().IsTweening(b));
    RunSeconds(0.25f);
    EXPECT_NEAR(a.Position().x, 0.5f, Tolerance);
    EXPECT_NEAR(a.LocalScale().x, 1.5f, Tolerance);
    EXPECT_NEAR(b.Position().x, 0.75f, Tolerance);
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(System().ActiveCount(), 1u);
}

TEST_F(TweenSystemTest, KillingByTargetCompletingRunsEachCallback)
{
    Transform& a = MakeTransform("A");
    std::vector<std::string> calls;
    Tweens::MoveX(a, 1, 1).OnComplete([&] { calls.push_back("move"); });
    // The delay keeps this tween from starting before the kill, yet completing still writes its
    // end value and calls back, after the tween made first.
    Tweens::Scale(a, 3, 1).SetDelay(5).OnComplete([&] { calls.push_back("scale"); });
    RunSeconds(0.25f);
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"move", "scale"}));
    EXPECT_TRUE(Near(a.Position(), {1, 0, 0}));
    EXPECT_TRUE(Near(a.LocalScale(), {3, 3, 3}));
    EXPECT_EQ(Tweens::Kill(a, true), 0);
}

// A destroyed target is never written again and its callbacks never run.
TEST_F(TweenSystemTest, DestroyedTargetStopsTheTween)
{
    Transform& doomed = MakeTransform("Doomed");
    Transform& kept = MakeTransform("Kept");
    bool completed = false;
    Tween tween = Tweens::MoveX(doomed, 1, 1).OnComplete([&] { completed = true; });
    // One member loses its target half way and the other does not, which shows that the loss ends
    // only that member.
    auto seq =
        Tweens::NewSequence().Join(Tweens::MoveY(doomed, 1, 1)).Join(Tweens::MoveY(kept, 2, 1).SetEase(Ease::Linear));
    RunSeconds(0.5f);
    GameObject::Destroy(doomed.GetGameObject());
    RunSeconds(1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(kept.Position().y, 2.0f, Tolerance) << "the sequence goes on for its live targets";
    EXPECT_FALSE(seq.IsActive());
    // Neither the lone tween nor the sequence may stay behind in the system.
    EXPECT_EQ(System().ActiveCount(), 0u);
}

TEST_F(TweenSystemTest, EndedAndEmptyHandlesIgnoreEveryCall)
{
    Transform& t = MakeTransform("Target");
    Tween ended = Tweens::MoveX(t, 1, 0.1f);
    RunSeconds(0.5f);
    Tween empty;
    for (Tween* handle : {&ended, &empty})
    {
        // If any of these calls got through, From(2.0f) or Restart would move the target off 1,
        // which the last check would catch.
        handle->SetEase(Ease::OutBack).SetLoops(3).Restart().Play().Pause().From(2.0f);
        handle->Kill(true);
        EXPECT_FALSE(handle->IsActive());
        EXPECT_FALSE(handle->IsPlaying());
        EXPECT_FALSE(handle->IsComplete());
    }
    RunSeconds(0.5f);
    EXPECT_NEAR(t.Position().x, 1.0f, Tolerance);
}

// Tweens made in a completion callback start with the next update, not in the one under way.
TEST_F(TweenSystemTest, TweensMadeInACallbackStartNextFrame)
{
    Transform& t = MakeTransform("Target");
    Tween second;
    // A duration of one frame makes the tween complete within a single update.
    Tweens::MoveX(t, 1, FrameTime)
        .SetEase(Ease::Linear)
        .OnComplete([&] { second = Tweens::MoveY(t, 1, 1).SetEase(Ease::Linear); });
    RunSeconds(FrameTime);
    // The new tween already exists and plays, but y is still exactly 0 because it has had no
    // update yet.
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(t.Position().y, 0.0f);
    RunSeconds(0.5f);
    EXPECT_NEAR(t.Position().y, 0.5f, Tolerance);
}

TEST(TweenWithoutRuntimeTest, NothingIsMadeAndTheErrorIsLogged)
{
    // Must exist before the tween is requested, since the error is logged during that call.
    LogCapture log;
    Object owner("Owner");
    float value = 0.0f;
    Tween tween = Tweens::To(
        owner, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no runtime"));
    EXPECT_FALSE(Tweens::IsTweening(owner));
    EXPECT_FALSE(Tweens::NewSequence().IsActive());
}

} // namespace
} // namespace engine::test
