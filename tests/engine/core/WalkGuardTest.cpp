#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>
#include <tuple>

namespace engine::test
{
namespace
{

/// A walk of the lifecycle over objects: the hook a Recorder of scene 0 hears during it, how the
/// recorder is set up when its scene is built, and what starts the walk once scene 0 is loaded.
struct WalkCase
{
    const char* Name;
    const char* Hook;
    void (*Prepare)(Recorder& recorder);
    void (*Run)(Runtime& runtime);
};

/// A structural change asked for during a walk, and how the runtime stands once the walk is over.
struct ChangeCase
{
    const char* Name;
    void (*Ask)(Runtime& runtime);
    void (*Check)(Runtime& runtime, const LogCapture& log);
};

Routine MarkNextFrame(Recorder& self)
{
    co_await NextFrame{};
    self.Mark();
}

void Nothing(Recorder&) {}
void NoRun(Runtime&) {}
void OneFrame(Runtime& runtime)
{
    runtime.Frame();
}
void TwoFrames(Runtime& runtime)
{
    runtime.Frame();
    runtime.Frame();
}
void DestroyedAtStart(Recorder& recorder)
{
    recorder.Do["Start"] = [](Recorder& self) { GameObject::Destroy(self.GetGameObject()); };
}

const WalkCase Walks[] = {
    {"Awake", "Awake", Nothing, NoRun},
    {"OnEnable", "OnEnable", Nothing, NoRun},
    {"Start", "Start", Nothing, OneFrame},
    {"Update", "Update", Nothing, OneFrame},
    {"LateUpdate", "LateUpdate", Nothing, OneFrame},
    {"Routine", "Mark",
     [](Recorder& recorder)
     { recorder.Do["Start"] = [](Recorder& self) { self.StartCoroutine(MarkNextFrame(self)); }; },
     TwoFrames},
    {"DelayedCall", "Mark",
     [](Recorder& recorder) { recorder.Do["Start"] = [](Recorder& self) { self.Invoke("Mark", 0.0f); }; }, TwoFrames},
    {"DestructionOnDisable", "OnDisable", DestroyedAtStart, OneFrame},
    {"DestructionOnDestroy", "OnDestroy", DestroyedAtStart, OneFrame},
    {"UnloadOnDisable", "OnDisable", Nothing, [](Runtime& runtime) { runtime.LoadSceneNow(1); }},
};

const ChangeCase Changes[] = {
    {"LoadNowWaitsForTheSafePoint", [](Runtime& runtime) { runtime.LoadSceneNow(2); },
     [](Runtime& runtime, const LogCapture&)
     {
         runtime.Frame();
         EXPECT_EQ(runtime.ActiveScene().BuildIndex(), 2) << "the load is carried out at a frame's safe point";
     }},
    {"NewBuildListIsRefused", [](Runtime& runtime) { runtime.SetBuildList({}); },
     [](Runtime& runtime, const LogCapture& log)
     {
         EXPECT_EQ(runtime.SceneCount(), 3);
         EXPECT_TRUE(log.Contains(LogLevel::Error, "build list")) << "the refusal names what was refused";
     }},
    {"NestedFrameIsRefused", [](Runtime& runtime) { runtime.Frame(); },
     [](Runtime&, const LogCapture& log) { EXPECT_TRUE(log.Contains(LogLevel::Error, "frame")); }},
};

class WalkGuardTest : public CoreTest, public ::testing::WithParamInterface<std::tuple<WalkCase, ChangeCase>>
{
};

// Whatever a hook asks for while the lifecycle walks objects, nothing the walk may still reach is
// freed during it: the hook's own object outlives the call, and the change is carried out at the
// frame's safe point or refused with an error.
TEST_P(WalkGuardTest, AStructuralChangeAskedForDuringAWalkWaitsOrIsRefused)
{
    const WalkCase& walk = std::get<0>(GetParam());
    const ChangeCase& change = std::get<1>(GetParam());
    LogCapture log;
    bool asked = false;
    SetScenes({[&](Scene&)
               {
                   Recorder& recorder = AddRecorded("A");
                   walk.Prepare(recorder);
                   recorder.Do[walk.Hook] = [&asked, &change, this](Recorder& self)
                   {
                       if (asked)
                       {
                           return;
                       }
                       asked = true;
                       Ref<Recorder> alive(self);
                       change.Ask(_runtime);
                       EXPECT_TRUE(alive) << "the hook's object was freed by the change it asked for";
                   };
               },
               [](Scene&) {}, [](Scene&) {}});
    _runtime.LoadSceneNow(0);
    walk.Run(_runtime);
    ASSERT_TRUE(asked) << "the walk did not reach the hook";
    change.Check(_runtime, log);
}

INSTANTIATE_TEST_SUITE_P(Core, WalkGuardTest,
                         ::testing::Combine(::testing::ValuesIn(Walks), ::testing::ValuesIn(Changes)),
                         [](const auto& test)
                         { return std::string(std::get<0>(test.param).Name) + "_" + std::get<1>(test.param).Name; });

} // namespace
} // namespace engine::test
