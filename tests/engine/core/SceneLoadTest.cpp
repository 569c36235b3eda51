/*
 * Checks the ways to change scenes: a plain request that waits for the running frame to finish its
 * work, an asynchronous one spread over several frames, and an immediate load through the runtime.
 * Tests give the runtime a build list, request loads by index, run frames and then read the active
 * index and the hook log. The log shows the order in which old objects are disabled and destroyed
 * and new ones wake. Refused indices and objects kept across loads are covered as well.
 */
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Recorder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace engine::test
{
namespace
{

using Lines = std::vector<std::string>;

// Shared by the whole test program and not reset by the fixture, so a listener must unsubscribe
// when disabled or it would remain registered after its object is gone.
Event<> OnGo("OnGo");

/// Subscribes to OnGo while enabled; its handler records the active scene and may ask for a load.
class Listener : public Component
{
public:
    bool LoadOnHandle = false;

protected:
    void OnEnable() override { OnGo.Subscribe(this, &Listener::Handle); }
    void OnDisable() override
    {
        OnGo.Unsubscribe(this, &Listener::Handle);
        HookLog::Add(GetGameObject().Name() + ":OnDisable");
    }

private:
    void Handle()
    {
        // The scene index is part of the line, so the log proves that the second handler still ran
        // in scene 0 although the first had already asked for scene 1.
        HookLog::Add(GetGameObject().Name() + ":Handle in scene " +
                     std::to_string(SceneManager::GetActiveScene().BuildIndex()));
        if (LoadOnHandle)
        {
            SceneManager::LoadScene(1);
        }
    }
};

class SceneLoadTest : public CoreTest
{
protected:
    void SetThreeScenes()
    {
        SetScenes({[](Scene&) { AddRecorded("Zero"); }, [](Scene&) { AddRecorded("One"); },
                   [](Scene&) { AddRecorded("Two"); }});
    }
    int ActiveIndex() { return SceneManager::GetActiveScene().BuildIndex(); }
};

TEST_F(SceneLoadTest, LoadRequestedInsideARaiseWaitsForEveryHandler)
{
    SetScenes({[](Scene&)
               {
                   GameObject::Create("First").AddComponent<Listener>().LoadOnHandle = true;
                   GameObject::Create("Second").AddComponent<Listener>();
                   AddRecorded("Raiser").Do["Update"] = [](Recorder& self)
                   {
                       OnGo.Raise();
                       self.Do.clear();
                   };
               },
               [](Scene&) { AddRecorded("Next"); }});
    // Loads at once, outside a frame. The single frame that follows covers the raise, both
    // handlers, the unload of scene 0 and the waking of scene 1.
    _runtime.LoadSceneNow(0);
    _runtime.Frame();

    EXPECT_EQ(HookLog::Only({"Handle in scene 0", "OnDisable", "Awake"}),
              (Lines{"Raiser:Awake", "First:Handle in scene 0", "Second:Handle in scene 0", "First:OnDisable",
                     "Second:OnDisable", "Raiser:OnDisable", "Next:Awake"}));
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_FALSE(OnGo.HasSubscribers()) << "handlers that leave when disabled are gone after the unload";
}

TEST_F(SceneLoadTest, AsynchronousLoadProgressesOnceAFrameAndActivatesAtReady)
{
    SetThreeScenes();
    _runtime.LoadSceneNow(0);
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    EXPECT_FLOAT_EQ(op->Progress, 0.0f);
    // Progress seen after the first two frames; the third frame activates the scene and jumps to
    // 1. An unhindered asynchronous load thus takes three frames.
    const float expected[] = {0.3f, 0.6f};
    for (float progress : expected)
    {
        _runtime.Frame();
        EXPECT_FLOAT_EQ(op->Progress, progress);
        EXPECT_FALSE(op->IsDone);
        EXPECT_EQ(ActiveIndex(), 0);
    }
    _runtime.Frame();
    EXPECT_TRUE(op->IsDone);
    EXPECT_FLOAT_EQ(op->Progress, 1.0f);
    EXPECT_EQ(ActiveIndex(), 1);
}

TEST_F(SceneLoadTest, HeldActivationStaysAtNinetyPercentUntilAllowed)
{
    SetThreeScenes();
    _runtime.LoadSceneNow(0);
    auto op = SceneManager::LoadSceneAsync(2);
    ASSERT_NE(op, nullptr);
    op->AllowSceneActivation = false;
    // Twice the three frames a free load needs, so the load has had time to finish and is held
    // back by the flag alone. Once allowed, it activates within one frame.
    for (int i = 0; i < 6; ++i)
    {
        _runtime.Frame();
    }
    EXPECT_FLOAT_EQ(op->Progress, 0.9f);
    EXPECT_FALSE(op->IsDone);
    EXPECT_EQ(ActiveIndex(), 0);

    op->AllowSceneActivation = true;
    _runtime.Frame();
    EXPECT_TRUE(op->IsDone);
    EXPECT_EQ(ActiveIndex(), 2);
}

// A scene whose object asks for the next asynchronous load while it is being activated by one.
TEST_F(SceneLoadTest, AsynchronousLoadStartedByTheSceneItActivates)
{
    SetScenes({[](Scene&) {},
               [](Scene&) {
                   // The action is attached after AddRecorded returns, so it fires only if Awake
                   // runs later than the scene's builder. The new request then arrives while the
                   // first load is still activating and must not be lost when that one completes.
                   AddRecorded("One").Do["Awake"] = [](Recorder&)
                   { EXPECT_NE(SceneManager::LoadSceneAsync(2), nullptr); };
               },
               [](Scene&) { AddRecorded("Two"); }});
    _runtime.LoadSceneNow(0);
    auto first = SceneManager::LoadSceneAsync(1);
    // Three frames of 1/60 s, enough for one asynchronous load; the second load needs the next
    // three.
    _runtime.RunFor(3.0f / 60.0f);
    EXPECT_TRUE(first->IsDone);
    EXPECT_EQ(ActiveIndex(), 1);
    _runtime.RunFor(3.0f / 60.0f);
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(HookLog::Only({"Awake"}), (Lines{"One:Awake", "Two:Awake"}));
}

struct RefusedCase
{
    const char* Name;
    int Index;
    std::function<void(Runtime&, int)> Request;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.Name;
}

class RefusedLoadTest : public SceneLoadTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedLoadTest, IndexOutsideTheBuildListIsRefusedAndTheSceneStays)
{
    const RefusedCase& c = GetParam();
    SetThreeScenes();
    _runtime.LoadSceneNow(1);
    Ref<GameObject> one(SceneManager::GetActiveScene().FindByPath("One"));
    LogCapture log;

    c.Request(_runtime, c.Index);
    // One frame more than an accepted asynchronous load takes, so a request that slipped through
    // would show as a changed scene.
    for (int i = 0; i < 4; ++i)
    {
        _runtime.Frame();
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "build index " + std::to_string(c.Index)));
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_TRUE(one);
    EXPECT_EQ(HookLog::Only({"OnDisable", "OnDestroy"}), Lines{});
}

// The build list holds indices 0 to 2, so -1 and 3 are the nearest values outside it on either
// side. The asynchronous form also reports the refusal by returning null.
const RefusedCase RefusedCases[] = {
    {"PlainNegative", -1, [](Runtime&, int i) { SceneManager::LoadScene(i); }},
    {"PlainPastTheEnd", 3, [](Runtime&, int i) { SceneManager::LoadScene(i); }},
    {"AsyncNegative", -1, [](Runtime&, int i) { EXPECT_EQ(SceneManager::LoadSceneAsync(i), nullptr); }},
    {"AsyncFarPastTheEnd", 99, [](Runtime&, int i) { EXPECT_EQ(SceneManager::LoadSceneAsync(i), nullptr); }},
    {"ImmediatePastTheEnd", 3, [](Runtime& rt, int i) { rt.LoadSceneNow(i); }},
};

INSTANTIATE_TEST_SUITE_P(Core, RefusedLoadTest, ::testing::ValuesIn(RefusedCases),
                         [](const auto& c) { return std::string(c.param.Name); });

TEST_F(SceneLoadTest, KeptObjectsSurviveEveryKindOfLoad)
{
    SetThreeScenes();
    _runtime.LoadSceneNow(0);
    Recorder& kept = AddRecorded("Kept");
    GameObject::DontDestroyOnLoad(kept.GetGameObject());
    // Added after its parent was moved to the kept scene, so the child has to survive by way of
    // the parent alone.
    AddRecorded("KeptChild", &kept.GetTransform());
    Ref<Recorder> keptRef(kept);

    SceneManager::LoadScene(1);
    _runtime.Frame();
    // The returned operation is dropped here; the load still runs to its end without a caller
    // holding it.
    SceneManager::LoadSceneAsync(2);
    _runtime.RunFor(3.0f / 60.0f);
    _runtime.LoadSceneNow(0);
    _runtime.Frame();

    ASSERT_TRUE(keptRef);
    EXPECT_EQ(keptRef->GetGameObject().GetScene(), &_runtime.DontDestroyOnLoadScene());
    EXPECT_EQ(keptRef->GetTransform().ChildCount(), 1);
    EXPECT_EQ(HookLog::Only({"OnDisable", "OnDestroy"}), (Lines{"Zero:OnDisable", "Zero:OnDestroy", "One:OnDisable",
                                                                "One:OnDestroy", "Two:OnDisable", "Two:OnDestroy"}));
    const auto& lines = HookLog::Lines();
    // One frame for the plain load, three for the asynchronous one and one after the immediate
    // load make 5. The immediate load itself runs no frame.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Kept:Update"), 5) << "a kept object updates in every frame";
}

} // namespace
} // namespace engine::test
