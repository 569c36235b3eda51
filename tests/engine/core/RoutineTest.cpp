/*
 * Checks when coroutines and delayed method calls resume, and what ends them early. The fixture
 * loads a scene with one host component; a test starts work on that host, advances the runtime
 * frame by frame and compares the shared hook log with the expected lines. Routine lines mostly
 * carry the frame number, so the log shows order and timing at once. Work started before the first
 * frame is stamped 0, because a routine runs to its first wait inside the start call. Two tables
 * drive the parameterized tests: one gives the frame in which a wait ends, the other the last tick
 * after a stop.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace engine::test
{
namespace
{

using Lines = std::vector<std::string>;

std::string AtFrame(const std::string& what)
{
    return what + "@" + std::to_string(Time::FrameCount());
}

/// Records "begin@<frame>", waits on the given awaitable, records "end@<frame>".
template <class W> Routine RecordAround(W wait)
{
    HookLog::Add(AtFrame("begin"));
    // The awaitable is a by-value parameter, so the coroutine frame holds its own copy, which
    // outlives the temporary the caller passed in. A reference would dangle after the first
    // suspension.
    co_await wait;
    HookLog::Add(AtFrame("end"));
}

/// A component with a ticking routine it can restart and a method content may call by name.
class Runner : public Component
{
public:
    RoutineHandle Running;

    static void Describe(TypeBuilder<Runner>& type) { type.Method("Ping", &Runner::Ping); }

    /// Starts the ticker; with stopFirst the running one is stopped before.
    void Restart(bool stopFirst)
    {
        // Without the stop the old ticker keeps running, since overwriting Running replaces just
        // the handle. The restart test uses this to pile up several tickers.
        if (stopFirst)
        {
            StopCoroutine(Running);
        }
        Running = StartCoroutine(Ticker());
    }

    Routine Ticker()
    {
        for (;;)
        {
            HookLog::Add(AtFrame("tick"));
            co_await NextFrame{};
        }
    }

    /// Ticks twice, stops itself and reaches one more wait before it is freed.
    Routine StopsItself()
    {
        HookLog::Add(AtFrame("self"));
        co_await NextFrame{};
        HookLog::Add(AtFrame("self"));
        // Running must hold this routine's own handle by now. It does, because the start call
        // returns at the first wait and the test's assignment is done before this part runs.
        // Stopping does not unwind the code here: it goes on to the next co_await and is not
        // resumed from there.
        StopCoroutine(Running);
        co_await NextFrame{};
        HookLog::Add(AtFrame("self after stop"));
    }

private:
    void Ping() { HookLog::Add(AtFrame("Ping")); }
};

class RoutineTest : public CoreTest
{
protected:
    // Registers Runner so that Invoke can find Ping by name, then loads the scene without running
    // a frame. A test body therefore starts at frame 0, with a log that is still empty because
    // Runner overrides no hooks.
    RoutineTest()
    {
        RegisterType<Runner>("Runner");
        SetScenes({[](Scene&) { GameObject::Create("Host").AddComponent<Runner>(); }});
        _runtime.LoadSceneNow(0);
        _host = _runtime.ActiveScene().FindByPath("Host")->GetComponent<Runner>();
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            _runtime.Frame();
        }
    }

    Runner* _host = nullptr;
};

struct WaitCase
{
    const char* Name;
    std::function<Routine()> Make;
    float TimeScale;
    int ResumeFrame; // -1: not within the 30 frames run
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in messages instead
// of the bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os)
{
    *os << c.Name;
}

class WaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase>
{
};

// Started before the first frame (frame 0) at 60 frames a second.
TEST_P(WaitTest, ResumesInTheExpectedFrame)
{
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.TimeScale);
    _host->StartCoroutine(c.Make());
    EXPECT_EQ(HookLog::Lines(), Lines{"begin@0"}) << "a routine runs to its first wait inside the start call";
    // The longest finite wait in the table ends in frame 15, so 30 frames also show that a
    // finished routine logs nothing more and that a case with -1 stays suspended.
    Frames(30);
    Lines expected{"begin@0"};
    if (c.ResumeFrame >= 0)
    {
        expected.push_back("end@" + std::to_string(c.ResumeFrame));
    }
    EXPECT_EQ(HookLog::Lines(), expected);
}

// At 60 frames a second, 0.1 s takes 6 frames at scale one and 12 at half scale, where a frame
// adds just 1/120 s; 0.25 s of real time takes 15. Zero seconds or a condition that already holds
// still costs one frame, so those waits end in frame 1.
const WaitCase WaitCases[] = {
    {"SecondsAtScaleOne", [] { return RecordAround(WaitForSeconds(0.1f)); }, 1.0f, 6},
    {"SecondsAtHalfScale", [] { return RecordAround(WaitForSeconds(0.1f)); }, 0.5f, 12},
    {"SecondsStandStillAtScaleZero", [] { return RecordAround(WaitForSeconds(0.1f)); }, 0.0f, -1},
    {"ZeroSecondsIsTheNextFrame", [] { return RecordAround(WaitForSeconds(0.0f)); }, 1.0f, 1},
    {"RealtimeIgnoresScaleZero", [] { return RecordAround(WaitForSecondsRealtime(0.1f)); }, 0.0f, 6},
    {"RealtimeAtScaleOne", [] { return RecordAround(WaitForSecondsRealtime(0.25f)); }, 1.0f, 15},
    {"UntilChecksFromTheNextFrame", [] { return RecordAround(WaitUntil([] { return true; })); }, 1.0f, 1},
    {"UntilWaitsForItsCondition", [] { return RecordAround(WaitUntil([] { return Time::FrameCount() >= 4; })); }, 1.0f,
     4},
    {"UntilIsCheckedAtScaleZero", [] { return RecordAround(WaitUntil([] { return Time::FrameCount() >= 4; })); }, 0.0f,
     4},
    {"NextFrame", [] { return RecordAround(NextFrame{}); }, 1.0f, 1},
    {"EndOfFrame", [] { return RecordAround(EndOfFrame{}); }, 1.0f, 1},
};

INSTANTIATE_TEST_SUITE_P(Core, WaitTest, ::testing::ValuesIn(WaitCases),
                         [](const auto& c) { return std::string(c.param.Name); });

TEST_F(RoutineTest, EndOfFrameStartedInUpdateResumesAfterLateUpdateOfTheSameFrame)
{
    Recorder& r = AddRecorded("R");
    r.Do["Update"] = [](Recorder& self)
    {
        // Called from Update, so the end of frame 1 is still ahead and the wait ends in that same
        // frame. Erasing the action keeps frame 2 from starting a second routine.
        self.StartCoroutine(RecordAround(EndOfFrame{}));
        self.Do.erase("Update");
    };
    Frames(2);
    EXPECT_EQ(HookLog::Only({"Update", "LateUpdate", "begin@1", "end@1"}),
              (Lines{"R:Update", "begin@1", "R:LateUpdate", "end@1", "R:Update", "R:LateUpdate"}));
}

TEST_F(RoutineTest, RoutineThatNeverWaitsFinishesInsideTheStartCall)
{
    struct Quick
    {
        static Routine Run()
        {
            HookLog::Add("ran");
            co_return;
        }
    };
    RoutineHandle handle = _host->StartCoroutine(Quick::Run());
    EXPECT_FALSE(handle);
    EXPECT_EQ(HookLog::Lines(), Lines{"ran"});
    Frames(2);
    EXPECT_EQ(HookLog::Lines(), Lines{"ran"});
}

struct StopCase
{
    const char* Name;
    std::function<void(Runner&)> Act;
    int LastTick; // the frame of the last tick
};

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.Name;
}

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase>
{
};

// The ticker ticks from frame 0 on; the act runs in frame 2's Update, before that frame's routines.
TEST_P(RoutineStopTest, TickerStopsAndNeverResumes)
{
    const StopCase& c = GetParam();
    Recorder& driver = AddRecorded("Driver");
    // The lambda stays stored in the driver, so it copies the act and holds the host through a
    // Ref. It dereferences the host in frame 2 only, before a destroyed host is really gone.
    driver.Do["Update"] = [host = Ref<Runner>(*_host), act = c.Act](Recorder& self)
    {
        if (Time::FrameCount() == 2)
        {
            act(*host);
            self.Do.clear();
        }
    };
    _host->Restart(false);
    Frames(6);
    Lines ticks;
    std::copy_if(HookLog::Lines().begin(), HookLog::Lines().end(), std::back_inserter(ticks),
                 [](const std::string& line) { return line.starts_with("tick@"); });
    Lines expected;
    for (int frame = 0; frame <= c.LastTick; ++frame)
    {
        expected.push_back("tick@" + std::to_string(frame));
    }
    EXPECT_EQ(ticks, expected);
}

// An act that takes effect at once leaves tick@1 as the last tick, since it runs before frame 2's
// routines. Deactivation ends the routines for good: activating the object again in the same act
// does not bring them back.
const StopCase StopCases[] = {
    {"StopCoroutine", [](Runner& r) { r.StopCoroutine(r.Running); }, 1},
    {"StopAllCoroutines", [](Runner& r) { r.StopAllCoroutines(); }, 1},
    {"ObjectDeactivatedAndActivatedAgain",
     [](Runner& r)
     {
         r.GetGameObject().SetActive(false);
         r.GetGameObject().SetActive(true);
     },
     1},
    {"ParentDeactivated",
     [](Runner& r)
     {
         GameObject& parent = GameObject::Create("Parent");
         r.GetTransform().SetParent(&parent.GetTransform());
         parent.SetActive(false);
     },
     1},
    // Destruction waits for the end of the frame, so frame 2's routines still run.
    {"ObjectDestroyed", [](Runner& r) { GameObject::Destroy(r.GetGameObject()); }, 2},
    {"ComponentDestroyed", [](Runner& r) { Component::Destroy(r); }, 2},
};

INSTANTIATE_TEST_SUITE_P(Core, RoutineStopTest, ::testing::ValuesIn(StopCases),
                         [](const auto& c) { return std::string(c.param.Name); });

TEST_F(RoutineTest, RestartingByStoppingFirstLeavesExactlyOne)
{
    for (bool stopFirst : {true, false})
    {
        HookLog::Clear();
        // Ends the tickers of the previous pass, which would otherwise add to this pass's counts.
        _host->StopAllCoroutines();
        for (int i = 0; i < 3; ++i)
        {
            _host->Restart(stopFirst);
        }
        Frames(1);
        _host->Restart(stopFirst);
        Frames(2);
        const auto& lines = HookLog::Lines();
        // The argument says how many frames to look back: with the counter at 3, 0 counts tick@3
        // and 1 counts tick@2. Both frames come after the last restart, which logs an extra tick
        // in its own frame. Without stopping, 3 + 1 = 4 tickers are alive by then.
        auto ticksIn = [&lines](int frame)
        { return std::count(lines.begin(), lines.end(), "tick@" + std::to_string(Time::FrameCount() - frame)); };
        EXPECT_EQ(ticksIn(0), stopFirst ? 1 : 4) << (stopFirst ? "stopping first" : "without stopping");
        EXPECT_EQ(ticksIn(1), stopFirst ? 1 : 4);
    }
}

TEST_F(RoutineTest, RoutineThatStopsItselfRunsToItsNextWaitOnly)
{
    _host->Running = _host->StartCoroutine(_host->StopsItself());
    Frames(4);
    EXPECT_EQ(HookLog::Lines(), (Lines{"self@0", "self@1"}));
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedWithALoggedError)
{
    _host->GetGameObject().SetActive(false);
    LogCapture log;
    RoutineHandle handle = _host->StartCoroutine(RecordAround(NextFrame{}));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Host' is inactive"));
    Frames(2);
    EXPECT_TRUE(HookLog::Lines().empty());
}

TEST_F(RoutineTest, InvokeCallsTheRegisteredMethodAfterTheDelay)
{
    _host->Invoke("Ping", 0.05f);
    EXPECT_TRUE(_host->IsInvoking("Ping"));
    EXPECT_FALSE(_host->IsInvoking("Pong"));
    Frames(6);
    EXPECT_EQ(HookLog::Lines(), Lines{"Ping@3"});
    EXPECT_FALSE(_host->IsInvoking("Ping"));
}

TEST_F(RoutineTest, InvokeWithoutDelayWaitsForTheNextFrameAndFollowsScaledTime)
{
    _host->Invoke("Ping", 0.0f);
    EXPECT_TRUE(HookLog::Lines().empty());
    Frames(1);
    EXPECT_EQ(HookLog::Lines(), Lines{"Ping@1"});

    // At scale zero the 0.01 s do not elapse during frames 2 to 11. Frame 12 runs at scale one and
    // adds about 0.017 s, which is enough.
    Time::SetTimeScale(0.0f);
    _host->Invoke("Ping", 0.01f);
    Frames(10);
    EXPECT_EQ(HookLog::Lines(), Lines{"Ping@1"});
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(HookLog::Lines(), (Lines{"Ping@1", "Ping@12"}));
}

TEST_F(RoutineTest, CancelledOrDestroyedInvokesNeverRun)
{
    _host->Invoke("Ping", 0.02f);
    _host->CancelInvoke();
    EXPECT_FALSE(_host->IsInvoking("Ping"));
    _host->Invoke("Ping", 0.02f);
    // The pending 0.02 s is longer than one frame of about 0.017 s, so the call would be due in
    // frame 2, but the object is gone at the end of frame 1.
    GameObject::Destroy(_host->GetGameObject());
    Frames(5);
    EXPECT_TRUE(HookLog::Lines().empty());
}

TEST_F(RoutineTest, InvokeOfAnUnknownMethodLogsAnError)
{
    LogCapture log;
    _host->Invoke("Pong", 0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Runner' has no method 'Pong'"));
    EXPECT_FALSE(_host->IsInvoking("Pong"));
    Frames(10);
    EXPECT_TRUE(HookLog::Lines().empty());
}

} // namespace
} // namespace engine::test
