/*
 * Checks which LifecycleStage a component reports as it is loaded, switched on and off, started
 * and destroyed. The parameterised cases load a scene with one recorder, apply small step
 * functions in order and compare the stage after each step with the one listed. A separate test
 * reads the stage from inside the hooks. Both depend on LoadSceneNow waking active objects before
 * it returns and on Start waiting for the next frame.
 */
#include "engine/core/LifecycleStage.h"

#include "engine/core/GameObject.h"
#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>

namespace engine::test
{
namespace
{

// Gives stages as text, so a failed comparison shows words and the hook test can build strings
// such as "Awake:Asleep".
const char* NameOf(LifecycleStage stage)
{
    switch (stage)
    {
        case LifecycleStage::Created:
            return "Created";
        case LifecycleStage::Asleep:
            return "Asleep";
        case LifecycleStage::Enabled:
            return "Enabled";
        case LifecycleStage::Running:
            return "Running";
        case LifecycleStage::Paused:
            return "Paused";
        case LifecycleStage::Destroyed:
            return "Destroyed";
    }
    // Reached only by a value outside the listed enumerators. With no default label, compilers
    // that warn about unhandled enumerators can point out a newly added stage.
    return "?";
}

/// What is done to a recorded component of a loaded scene, and the stage it reads after each step.
struct StageCase
{
    const char* Name;
    bool StartsActive;
    bool StartsEnabled;
    // The steps run in order on one recorder, so an expected stage depends on the steps before it.
    // A first step that does nothing checks what the load alone left behind.
    std::vector<std::pair<std::function<void(Runtime&, Recorder&)>, LifecycleStage>> Steps;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const StageCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The step functions share one signature so they can sit in the same table; each ignores the
// argument it has no use for.
void Frame(Runtime& runtime, Recorder&)
{
    runtime.Frame();
}
void Disable(Runtime&, Recorder& r)
{
    r.SetEnabled(false);
}
void Enable(Runtime&, Recorder& r)
{
    r.SetEnabled(true);
}
// Switches the object, not the component. The difference shows before waking: a component on an
// object that starts inactive stays Created, while a disabled one on an active object reaches
// Asleep.
void Deactivate(Runtime&, Recorder& r)
{
    r.GetGameObject().SetActive(false);
}
void Activate(Runtime&, Recorder& r)
{
    r.GetGameObject().SetActive(true);
}

class LifecycleStageTest : public CoreTest, public ::testing::WithParamInterface<StageCase>
{
};

TEST_P(LifecycleStageTest, FollowsTheHooksThatRan)
{
    const StageCase& c = GetParam();
    SetScenes({[&c](Scene&)
               {
                   Recorder& r = AddRecorded("A");
                   // Both flags are set while the scene is still being built, before Awake is
                   // delivered. That is why a case starting inactive reads Created after the load.
                   r.SetEnabled(c.StartsEnabled);
                   r.GetGameObject().SetActive(c.StartsActive);
               }});
    _runtime.LoadSceneNow(0);
    Recorder& recorder = *_runtime.ActiveScene().FindByPath("A")->GetComponent<Recorder>();
    for (std::size_t i = 0; i < c.Steps.size(); ++i)
    {
        c.Steps[i].first(_runtime, recorder);
        // Compares the text, not the pointers. The step number in the message counts from 0.
        EXPECT_STREQ(NameOf(recorder.Stage()), NameOf(c.Steps[i].second)) << "after step " << i;
    }
}

// Start decides what disabling leads to. In the last case Disable comes before any frame, so the
// stage falls back to Asleep and the next Enable gives Enabled; in the case before it a frame has
// already run Start, so Disable gives Paused and Enable returns straight to Running.
INSTANTIATE_TEST_SUITE_P(Core, LifecycleStageTest,
                         ::testing::Values(StageCase{"AnActiveComponentRunsFromItsFirstFrame",
                                                     true,
                                                     true,
                                                     {{[](Runtime&, Recorder&) {}, LifecycleStage::Enabled},
                                                      {Frame, LifecycleStage::Running}}},
                                           StageCase{"ADisabledComponentSleepsUntilEnabled",
                                                     true,
                                                     false,
                                                     {{[](Runtime&, Recorder&) {}, LifecycleStage::Asleep},
                                                      {Frame, LifecycleStage::Asleep},
                                                      {Enable, LifecycleStage::Enabled},
                                                      {Frame, LifecycleStage::Running}}},
                                           StageCase{"AnInactiveObjectsComponentWaitsToWake",
                                                     false,
                                                     true,
                                                     {{[](Runtime&, Recorder&) {}, LifecycleStage::Created},
                                                      {Frame, LifecycleStage::Created},
                                                      {Activate, LifecycleStage::Enabled}}},
                                           StageCase{"AStartedComponentPausesAndRunsAgain",
                                                     true,
                                                     true,
                                                     {{Frame, LifecycleStage::Running},
                                                      {Disable, LifecycleStage::Paused},
                                                      {Enable, LifecycleStage::Running},
                                                      {Deactivate, LifecycleStage::Paused},
                                                      {Activate, LifecycleStage::Running}}},
                                           StageCase{"DisabledBeforeItsStartItWaitsForTheNextEnable",
                                                     true,
                                                     true,
                                                     {{Disable, LifecycleStage::Asleep},
                                                      {Frame, LifecycleStage::Asleep},
                                                      {Enable, LifecycleStage::Enabled},
                                                      {Frame, LifecycleStage::Running}}}),
                         [](const auto& test) { return std::string(test.param.Name); });

class HookStageTest : public CoreTest
{
};

// Each hook sees the stage it moves the component into; OnDestroy sees it destroyed.
TEST_F(HookStageTest, EachHookSeesTheStageItLeadsTo)
{
    // The hooks hold a reference to this local. The object is destroyed within the single frame
    // below, so none of them is left to run at the runtime's teardown.
    std::vector<std::string> seen;
    SetScenes({[&seen](Scene&)
               {
                   Recorder& r = AddRecorded("A");
                   for (const char* hook : {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"})
                   {
                       // The hook name is captured by value because the loop variable changes on
                       // each pass; the text it points to is a string literal and outlives the
                       // lambda.
                       r.Do[hook] = [&seen, hook](Recorder& self)
                       { seen.push_back(std::string(hook) + ":" + NameOf(self.Stage())); };
                   }
                   // Destruction requested in Update is carried out at the end of the same frame,
                   // so one Frame call is enough to reach OnDisable and OnDestroy.
                   r.Do["Update"] = [](Recorder& self) { GameObject::Destroy(self.GetGameObject()); };
               }});
    _runtime.LoadSceneNow(0);
    _runtime.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"Awake:Asleep", "OnEnable:Enabled", "Start:Running", "OnDisable:Paused",
                                              "OnDestroy:Destroyed"}));
}

} // namespace
} // namespace engine::test
