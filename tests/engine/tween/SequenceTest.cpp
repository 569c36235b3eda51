#include "TweenFixture.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <string>
#include <vector>

namespace engine::test
{
namespace
{

class SequenceTest : public TweenFixture
{
protected:
    Tween MoveX(float end, float duration = 1) { return Tweens::MoveX(*_t, end, duration).SetEase(Ease::Linear); }
    Tween MoveY(float end, float duration = 1) { return Tweens::MoveY(*_t, end, duration).SetEase(Ease::Linear); }
    Vector3 Position() const { return _t->Position(); }
    /// Seconds of game time when each callback named in `Mark` ran.
    std::function<void()> Mark(std::string name)
    {
        return [this, name] { _marks.push_back(name + "@" + std::to_string(std::lround(Time::GameTime() * 60))); };
    }

    Transform* _t = &MakeTransform("Target");
    std::vector<std::string> _marks;
};

TEST_F(SequenceTest, AppendedTweensRunOneAfterTheOther)
{
    Sequence seq = Tweens::NewSequence().Append(MoveX(1)).Append(MoveY(1));
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(Position(), {0.5f, 0, 0}));
    RunSeconds(1.0f);
    EXPECT_TRUE(Near(Position(), {1, 0.5f, 0}));
    EXPECT_TRUE(seq.IsPlaying());
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(Position(), {1, 1, 0}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, JoinedTweensRunTogether)
{
    Tweens::NewSequence().Join(MoveX(1)).Join(MoveY(2, 2)).Join(Tweens::Scale(*_t, 3, 1).SetEase(Ease::Linear));
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(Position(), {0.5f, 0.5f, 0}));
    EXPECT_TRUE(Near(_t->LocalScale(), {2, 2, 2}));
    RunSeconds(1.5f);
    EXPECT_TRUE(Near(Position(), {1, 2, 0}));
}

// Join goes with the element placed last, Insert at its own time; the sequence lasts to the
// latest end.
TEST_F(SequenceTest, JoinAndInsertPlaceByTime)
{
    Sequence seq = Tweens::NewSequence()
                       .Append(MoveX(1))
                       .Append(MoveY(1))
                       .Join(Tweens::Scale(*_t, 2, 1).SetEase(Ease::Linear))
                       .Insert(2.5f, MoveX(0, 0.5f));
    RunSeconds(1.5f);
    EXPECT_TRUE(Near(Position(), {1, 0.5f, 0}));
    EXPECT_TRUE(Near(_t->LocalScale(), {1.5f, 1.5f, 1.5f}));
    RunSeconds(1.25f);
    EXPECT_TRUE(Near(Position(), {0.5f, 1, 0}));
    RunSeconds(0.25f);
    EXPECT_TRUE(Near(Position(), {0, 1, 0}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, IntervalsAndCallbacksKeepTheirPlace)
{
    Sequence seq = Tweens::NewSequence()
                       .AppendCallback(Mark("first"))
                       .Append(MoveX(1, 0.5f).OnComplete(Mark("moved")))
                       .AppendInterval(0.5f)
                       .AppendCallback(Mark("after"))
                       .OnComplete(Mark("done"));
    RunSeconds(2.0f);
    // Frame 1 is the first update; 0.5 s is frame 30, 1 s frame 60.
    EXPECT_EQ(_marks, (std::vector<std::string>{"first@1", "moved@30", "after@60", "done@60"}));
}

TEST_F(SequenceTest, RestartLoopsReplayEverything)
{
    Tweens::NewSequence().Append(MoveX(1)).AppendCallback(Mark("loop")).SetLoops(3, LoopType::Restart);
    RunSeconds(1.5f);
    EXPECT_NEAR(Position().x, 0.5f, Tolerance);
    RunSeconds(1.5f);
    EXPECT_EQ(_marks, (std::vector<std::string>{"loop@60", "loop@120", "loop@180"}));
    EXPECT_NEAR(Position().x, 1.0f, Tolerance);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackward)
{
    Sequence seq = Tweens::NewSequence().Append(MoveX(1)).Append(MoveY(1)).SetLoops(-1, LoopType::Yoyo);
    RunSeconds(2.5f);
    EXPECT_TRUE(Near(Position(), {1, 0.5f, 0}));
    RunSeconds(1.0f);
    EXPECT_TRUE(Near(Position(), {0.5f, 0, 0}));
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(Position(), {0, 0, 0}));
    RunSeconds(1.5f);
    EXPECT_TRUE(Near(Position(), {1, 0.5f, 0}));
    EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(SequenceTest, IncrementalLoopsAddEachTweensChange)
{
    Tweens::NewSequence().Append(MoveX(1)).Join(MoveY(-2)).SetLoops(-1, LoopType::Incremental);
    RunSeconds(2.5f);
    EXPECT_TRUE(Near(Position(), {2.5f, -5, 0}));
}

// A sequence made empty waits; tweens joined later (even frames later) play from its start.
// From-tweens jump at once. This is the set-up of a UI element's tween component.
TEST_F(SequenceTest, EmptySequenceWaitsForItsTweens)
{
    Sequence seq = Tweens::NewSequence();
    RunSeconds(0.5f);
    EXPECT_TRUE(seq.IsActive());
    seq.SetUpdate(true);
    seq.Join(MoveX(4).From(2.0f)).Join(Tweens::Rotate(*_t, {0, 0, 0}, 1).From(Vector3{0, 0, 90}).SetEase(Ease::Linear));
    seq.SetLoops(-1, LoopType::Yoyo);
    EXPECT_TRUE(Near(Position(), {2, 0, 0}));
    EXPECT_NEAR(_t->EulerAngles().z, 90.0f, 1e-3f);
    Time::SetTimeScale(0);
    RunSeconds(0.5f);
    EXPECT_NEAR(Position().x, 3.0f, Tolerance);
    EXPECT_NEAR(_t->EulerAngles().z, 45.0f, 1e-3f);
    RunSeconds(1.0f);
    EXPECT_NEAR(Position().x, 3.0f, Tolerance) << "on its way back";
}

TEST_F(SequenceTest, KillStopsOrCompletesTheWholeTimeline)
{
    Sequence stopped = Tweens::NewSequence().Append(MoveX(1)).Append(MoveY(1)).OnComplete(Mark("stopped"));
    RunSeconds(0.5f);
    stopped.Kill();
    RunSeconds(2.0f);
    EXPECT_TRUE(Near(Position(), {0.5f, 0, 0}));

    Sequence completed = Tweens::NewSequence()
                             .Append(MoveX(3).OnComplete(Mark("x")))
                             .Append(MoveY(3).OnComplete(Mark("y")))
                             .OnComplete(Mark("all"));
    RunSeconds(0.5f);
    completed.Kill(true);
    EXPECT_TRUE(Near(Position(), {3, 3, 0}));
    EXPECT_EQ(_marks, (std::vector<std::string>{"x@180", "y@180", "all@180"}));
    EXPECT_FALSE(completed.IsActive());
}

// Tweens inside a sequence belong to it: their own controls are ignored, and kills by
// target leave them alone.
TEST_F(SequenceTest, NestedTweensFollowTheirSequence)
{
    Tween nested = MoveX(1);
    Sequence seq = Tweens::NewSequence().Append(nested).Pause();
    nested.Kill();
    nested.Play();
    EXPECT_FALSE(Tweens::IsTweening(*_t));
    EXPECT_EQ(Tweens::Kill(*_t), 0);
    RunSeconds(0.5f);
    EXPECT_EQ(Position().x, 0.0f);
    seq.Play();
    RunSeconds(0.5f);
    EXPECT_NEAR(Position().x, 0.5f, Tolerance);
    EXPECT_TRUE(nested.IsActive());
    seq.Restart();
    EXPECT_NEAR(Position().x, 0.0f, Tolerance);
}

// A delay set on a tween after it was placed changes nothing: the sequence's length was fixed
// with the placement, so honouring the delay would cut the tween's end off.
TEST_F(SequenceTest, DelaySetAfterPlacingKeepsThePlacementTime)
{
    Tween moved = MoveX(1);
    Sequence seq = Tweens::NewSequence().Append(moved);
    moved.SetDelay(0.5f);
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(Position(), {0.5f, 0, 0}));
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(Position(), {1, 0, 0}));
    EXPECT_FALSE(seq.IsActive());
}

} // namespace
} // namespace engine::test
