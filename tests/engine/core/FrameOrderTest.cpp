/*
 * Drives the runtime frame by frame and checks the order of its steps, the count of fixed steps,
 * the clock values and the creation of runtime systems. Probe and the Recorder components write to
 * the same HookLog, so one list shows how system steps, component hooks and routines interleave.
 * The order test clears that log between its two frames, which makes each expected list cover a
 * single frame.
 */
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>

namespace engine::test
{
namespace
{

using Lines = std::vector<std::string>;

/// A runtime system that records each of its steps.
class Probe : public RuntimeSystem
{
public:
    void FixedStep(float dt) override
    {
        // Holds at every time scale: scaling changes how many steps a frame gets, not how long a
        // step is.
        EXPECT_FLOAT_EQ(dt, Time::FixedDeltaTime);
        HookLog::Add("FixedStep");
    }
    void PollInput() override { HookLog::Add("PollInput"); }
    void AfterRoutines() override { HookLog::Add("AfterRoutines"); }
    void Render() override { HookLog::Add("Render"); }
    void EndFrame() override { HookLog::Add("EndFrame"); }
};

// Started from Start in frame 1, it resumes in frame 2 after the Updates, then again in that same
// frame after Render. The two log lines mark those two points.
Routine TwoWaits()
{
    co_await NextFrame{};
    HookLog::Add("routine");
    co_await EndOfFrame{};
    HookLog::Add("end-of-frame routine");
}

class FrameOrderTest : public CoreTest
{
};

// One frame with something due in every step, at one fixed step per frame.
TEST_F(FrameOrderTest, EveryStepRunsInTheDocumentedOrder)
{
    SetScenes({[](Scene&)
               {
                   Recorder& r = AddRecorded("R");
                   Recorder& d = AddRecorded("D");
                   r.Do["Start"] = [](Recorder& self)
                   {
                       self.StartCoroutine(TwoWaits());
                       // Even with a delay of zero the call waits for the next frame: R:Mark is in
                       // the second list, not the first.
                       self.Invoke("Mark", 0.0f);
                   };
                   r.Do["Update"] = [victim = Ref<Recorder>(d)](Recorder&)
                   {
                       // Frame 2 gets both a destroy and a scene load, so the log shows which goes
                       // first: D is disabled and destroyed, then R with its scene, and N wakes
                       // before EndFrame.
                       if (Time::FrameCount() == 2)
                       {
                           GameObject::Destroy(victim->GetGameObject());
                           SceneManager::LoadScene(1);
                       }
                   };
               },
               [](Scene&) { AddRecorded("N"); }});
    _runtime.LoadSceneNow(0);
    _runtime.System<Probe>();
    _runtime.Frame(Time::FixedDeltaTime);
    EXPECT_EQ(HookLog::Lines(),
              (Lines{"R:Awake", "R:OnEnable", "D:Awake", "D:OnEnable", "FixedStep", "PollInput", "R:Start", "D:Start",
                     "R:Update", "D:Update", "AfterRoutines", "R:LateUpdate", "D:LateUpdate", "Render", "EndFrame"}));
    HookLog::Clear();
    _runtime.Frame(Time::FixedDeltaTime);
    EXPECT_EQ(HookLog::Lines(),
              (Lines{"FixedStep", "PollInput", "R:Update", "D:Update", "routine", "R:Mark", "AfterRoutines",
                     "R:LateUpdate", "D:LateUpdate", "Render", "end-of-frame routine", "D:OnDisable", "D:OnDestroy",
                     "R:OnDisable", "R:OnDestroy", "N:Awake", "N:OnEnable", "EndFrame"}));
}

struct StepCase
{
    float Steps; // the frame's length in fixed steps
    float TimeScale;
    int Expected;
};

// Fixed steps follow scaled time; what is left of a frame carries over to the next.
TEST_F(FrameOrderTest, FixedStepsFollowScaledTimeAndCarryTheRemainder)
{
    _runtime.System<Probe>();
    // Order matters, since each row starts with the remainder of the one before. In steps: 0.6
    // gives 0; 1.2 gives 1, leaving 0.2; 2.7 gives 2, leaving 0.7; 3.2 gives 3, leaving 0.2. Scale
    // 0 adds nothing, 6.0 at half scale makes 3.2 and gives 3, and the last 1.2 gives 1.
    const StepCase frames[] = {
        {0.6f, 1.0f, 0}, {0.6f, 1.0f, 1}, {2.5f, 1.0f, 2}, {2.5f, 1.0f, 3},
        {6.0f, 0.0f, 0}, {6.0f, 0.5f, 3}, {1.0f, 1.0f, 1},
    };
    for (const StepCase& frame : frames)
    {
        HookLog::Clear();
        Time::SetTimeScale(frame.TimeScale);
        const float dt = frame.Steps * Time::FixedDeltaTime;
        _runtime.Frame(dt);
        EXPECT_EQ(HookLog::Only({"FixedStep"}).size(), static_cast<std::size_t>(frame.Expected))
            << "frame " << Time::FrameCount() << " of " << dt << " s at scale " << frame.TimeScale;
    }
}

TEST_F(FrameOrderTest, TimeAdvancesScaledAndUnscaled)
{
    Time::SetTimeScale(0.5f);
    _runtime.Frame(0.1f);
    Time::SetTimeScale(0.0f);
    _runtime.Frame(0.1f);
    EXPECT_EQ(Time::FrameCount(), 2);
    // 0.1 at scale 0.5 adds 0.05 and 0.1 at scale 0 adds nothing, while unscaled time gets both
    // full frames.
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << "a negative scale reads as 0";
}

TEST_F(FrameOrderTest, SystemIsMadeOnceOnFirstUse)
{
    // Must come before the first System call, because FindSystem only looks and System creates.
    EXPECT_EQ(_runtime.FindSystem<Probe>(), nullptr);
    Probe& probe = _runtime.System<Probe>();
    EXPECT_EQ(&_runtime.System<Probe>(), &probe);
    EXPECT_EQ(_runtime.FindSystem<Probe>(), &probe);
}

} // namespace
} // namespace engine::test
