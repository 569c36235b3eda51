/*
 * Pins down the order in which component hooks run when objects are created, switched, reparented,
 * destroyed or carried across scene loads. Recorders append "<Tag>:<Hook>" to the shared HookLog,
 * and the tests compare that log, or a filtered part of it, with an exact list. The table cases go
 * through one parameterised test that loads, runs some frames and compares once at the end. The
 * later tests act between frames and clear the log first, so that only the hooks caused by the
 * next action are compared.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>

namespace engine::test
{
namespace
{

using Lines = std::vector<std::string>;

/// One scene (build index 0) built by Build, loaded at once, then Frames frames; Second, when
/// set, is build index 1 for cases that load it.
struct LifecycleCase
{
    const char* Name;
    std::function<void(Scene&)> Build;
    // Work put off to the end of a frame, such as Destroy or LoadScene, shows in the log only if
    // enough frames run: with 1, a newly loaded scene wakes but has not started.
    int Frames;
    // The whole log from the load onwards, so an extra hook fails the case just as a missing one
    // does.
    Lines Expected;
    std::function<void(Scene&)> Second = nullptr;
};

void PrintTo(const LifecycleCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Serves both TEST_P and TEST_F. GetParam may be called only from the TEST_P body, since the plain
// tests have no parameter.
class LifecycleTest : public CoreTest, public ::testing::WithParamInterface<LifecycleCase>
{
};

TEST_P(LifecycleTest, RunsHooksInPromisedOrder)
{
    const LifecycleCase& c = GetParam();
    // Build index 1 is filled even when the case has no second scene; an empty std::function would
    // throw if it were called, so an empty builder takes its place.
    SetScenes({c.Build, c.Second ? c.Second : [](Scene&) {}});
    _runtime.LoadSceneNow(0);
    for (int i = 0; i < c.Frames; ++i)
    {
        _runtime.Frame();
    }
    EXPECT_EQ(HookLog::Lines(), c.Expected);
}

// Builders run before the load delivers any hook, so an action or flag set after AddRecorded still
// applies to that recorder's Awake and OnEnable.
const LifecycleCase Cases[] = {
    {"EveryCreationStepBeforeAnyStart",
     [](Scene&)
     {
         Recorder& a = AddRecorded("A");
         AddRecorded("B", &a.GetTransform());
         AddRecorded("C");
     },
     1,
     {"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "C:Awake", "C:OnEnable", "A:Start", "B:Start", "C:Start",
      "A:Update", "B:Update", "C:Update", "A:LateUpdate", "B:LateUpdate", "C:LateUpdate"}},
    {"ObjectMadeInAwakeWakesInsideItsCreationAndStartsWithTheScene",
     [](Scene&)
     {
         // N is created while A is still inside Awake, so N:Awake and N:OnEnable land between
         // A:Awake and A:OnEnable. Start then follows the order of enabling (N, A, B), while
         // Update runs A, B, N.
         AddRecorded("A").Do["Awake"] = [](Recorder&) { AddRecorded("N"); };
         AddRecorded("B");
     },
     1,
     {"A:Awake", "N:Awake", "N:OnEnable", "A:OnEnable", "B:Awake", "B:OnEnable", "N:Start", "A:Start", "B:Start",
      "A:Update", "B:Update", "N:Update", "A:LateUpdate", "B:LateUpdate", "N:LateUpdate"}},
    {"ObjectMadeInUpdateStartsInTheNextFrame",
     [](Scene&)
     {
         // N wakes at once inside A's Update but gets neither Update nor LateUpdate in that frame.
         // Its Start opens the second frame, ahead of A's Update.
         AddRecorded("A").Do["Update"] = [](Recorder& self)
         {
             AddRecorded("N");
             // Without this the second frame would create another N.
             self.Do.erase("Update");
         };
     },
     2,
     {"A:Awake", "A:OnEnable", "A:Start", "A:Update", "N:Awake", "N:OnEnable", "A:LateUpdate", "N:Start", "A:Update",
      "N:Update", "A:LateUpdate", "N:LateUpdate"}},
    {"DestroyTakesEffectAtTheEndOfTheFrameDisableFirst",
     [](Scene&)
     {
         Recorder& b = AddRecorded("B");
         // B comes first, so it has already had its Update when A asks for its destruction. It
         // still gets LateUpdate in that frame, then OnDisable and OnDestroy, and is absent from
         // the second frame.
         AddRecorded("A").Do["Update"] = [target = Ref<GameObject>(b.GetGameObject())](Recorder& self)
         {
             GameObject::Destroy(*target);
             // By the second frame the target reads null, so the action must not run again.
             self.Do.erase("Update");
         };
         b.Do["LateUpdate"] = [](Recorder& self) { EXPECT_TRUE(self.GetGameObject().IsDestroying()); };
     },
     2,
     {"B:Awake", "B:OnEnable", "A:Awake", "A:OnEnable", "B:Start", "A:Start", "B:Update", "A:Update", "B:LateUpdate",
      "A:LateUpdate", "B:OnDisable", "B:OnDestroy", "A:Update", "A:LateUpdate"}},
    {"DestroyingAParentDisablesTheWholeTreeBeforeDestroyingIt",
     [](Scene&)
     {
         Recorder& p = AddRecorded("P");
         AddRecorded("C", &p.GetTransform());
         // Destroying P in its Start does not cut the frame short: both P and C still get Update
         // and LateUpdate. The end of the frame then disables P and C before it destroys either.
         p.Do["Start"] = [](Recorder& self) { GameObject::Destroy(self.GetGameObject()); };
     },
     1,
     {"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable", "P:Start", "C:Start", "P:Update", "C:Update", "P:LateUpdate",
      "C:LateUpdate", "P:OnDisable", "C:OnDisable", "P:OnDestroy", "C:OnDestroy"}},
    {"DestroyingOneComponentLeavesItsObject",
     [](Scene&)
     {
         Recorder& a = AddRecorded("A");
         // "B" is the tag of a second component on the same object, not another object, so the log
         // can tell the two apart.
         Recorder& b = a.GetGameObject().AddComponent<Recorder>("B");
         a.Do["Start"] = [peer = Ref<Recorder>(b)](Recorder&) { Component::Destroy(*peer); };
     },
     2,
     {"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "A:Start", "B:Start", "A:Update", "B:Update", "A:LateUpdate",
      "B:LateUpdate", "B:OnDisable", "B:OnDestroy", "A:Update", "A:LateUpdate"}},
    {"DisabledComponentGetsNoStartOrUpdateUntilEnabled",
     [](Scene&)
     {
         Recorder& a = AddRecorded("A");
         // A disabled component on an active object still gets Awake; only OnEnable, Start and the
         // updates are held back.
         a.SetEnabled(false);
         AddRecorded("B").Do["Update"] = [target = Ref<Recorder>(a)](Recorder& self)
         {
             // OnEnable runs inside this call, which puts A:OnEnable between B:Update and
             // B:LateUpdate. Start waits for the second frame, where A updates before B although
             // it was enabled later.
             target->SetEnabled(true);
             self.Do.erase("Update");
         };
     },
     2,
     {"A:Awake", "B:Awake", "B:OnEnable", "B:Start", "B:Update", "A:OnEnable", "B:LateUpdate", "A:Start", "A:Update",
      "B:Update", "A:LateUpdate", "B:LateUpdate"}},
    {"UnloadDisablesEveryComponentBeforeDestroyingAny",
     [](Scene&)
     {
         Recorder& a = AddRecorded("A");
         AddRecorded("A1", &a.GetTransform());
         // LoadScene only asks for the load. The current frame finishes through LateUpdate, the
         // old scene is torn down, and then N wakes; with one frame run, N has no Start yet.
         AddRecorded("B").Do["Start"] = [](Recorder&) { SceneManager::LoadScene(1); };
     },
     1,
     {"A:Awake",      "A:OnEnable",    "A1:Awake",     "A1:OnEnable", "B:Awake",      "B:OnEnable",
      "A:Start",      "A1:Start",      "B:Start",      "A:Update",    "A1:Update",    "B:Update",
      "A:LateUpdate", "A1:LateUpdate", "B:LateUpdate", "A:OnDisable", "A1:OnDisable", "B:OnDisable",
      "A:OnDestroy",  "A1:OnDestroy",  "B:OnDestroy",  "N:Awake",     "N:OnEnable"},
     [](Scene&) { AddRecorded("N"); }},
    {"KeptObjectSurvivesALoadAndKeepsRunning",
     [](Scene&)
     {
         Recorder& k = AddRecorded("K");
         // Keeping the object from Awake puts it out of the unload's reach before the load is
         // requested in Start. K therefore logs no OnDisable, OnDestroy or second Start, and in
         // the next frame it updates before N.
         k.Do["Awake"] = [](Recorder& self) { GameObject::DontDestroyOnLoad(self.GetGameObject()); };
         k.Do["Start"] = [](Recorder&) { SceneManager::LoadScene(1); };
         AddRecorded("X");
     },
     2,
     {"K:Awake", "K:OnEnable", "X:Awake", "X:OnEnable", "K:Start", "X:Start", "K:Update", "X:Update", "K:LateUpdate",
      "X:LateUpdate", "X:OnDisable", "X:OnDestroy", "N:Awake", "N:OnEnable", "N:Start", "K:Update", "N:Update",
      "K:LateUpdate", "N:LateUpdate"},
     [](Scene&) { AddRecorded("N"); }},
    {"InactiveObjectSleepsUntilActivated",
     [](Scene&)
     {
         Recorder& a = AddRecorded("A");
         Recorder& sleeper = AddRecorded("S", &a.GetTransform());
         // Unlike a disabled component, one on an inactive object does not even get Awake. S
         // receives Awake and OnEnable together once A's Update activates it, and Start in the
         // next frame.
         sleeper.GetGameObject().SetActive(false);
         a.Do["Update"] = [target = Ref<GameObject>(sleeper.GetGameObject())](Recorder& self)
         {
             target->SetActive(true);
             self.Do.clear();
         };
     },
     2,
     {"A:Awake", "A:OnEnable", "A:Start", "A:Update", "S:Awake", "S:OnEnable", "A:LateUpdate", "S:Start", "A:Update",
      "S:Update", "A:LateUpdate", "S:LateUpdate"}},
};

INSTANTIATE_TEST_SUITE_P(Core, LifecycleTest, ::testing::ValuesIn(Cases),
                         [](const auto& c) { return std::string(c.param.Name); });

// SetActive walks the hierarchy: only objects whose active-in-hierarchy state changes hear
// OnEnable / OnDisable, and an inactive child stays asleep through its parent's switches.
TEST_F(LifecycleTest, SetActiveRunsHooksDownTheHierarchyAndSkipsInactiveChildren)
{
    SetScenes({[](Scene&)
               {
                   Recorder& p = AddRecorded("P");
                   Recorder& c = AddRecorded("C", &p.GetTransform());
                   AddRecorded("G", &c.GetTransform());
                   AddRecorded("I", &p.GetTransform()).GetGameObject().SetActive(false);
               }});
    _runtime.LoadSceneNow(0);
    // This frame gets Start out of the way, so the check further down can show that switching back
    // on does not run it again.
    _runtime.Frame();
    Scene& scene = _runtime.ActiveScene();
    GameObject& p = *scene.FindByPath("P");
    GameObject& c = *scene.FindByPath("P/C");
    HookLog::Clear();

    // Hooks run from the parent downwards. C keeps its own active flag and is inactive only
    // through P, which the next two checks tell apart.
    p.SetActive(false);
    EXPECT_EQ(HookLog::Lines(), (Lines{"P:OnDisable", "C:OnDisable", "G:OnDisable"}));
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_TRUE(c.ActiveSelf());

    HookLog::Clear();
    c.SetActive(false); // already inactive in hierarchy: nothing to hear
    // Only P wakes: C was just switched off itself, which also holds back G below it.
    p.SetActive(true);
    EXPECT_EQ(HookLog::Lines(), (Lines{"P:OnEnable"}));

    HookLog::Clear();
    c.SetActive(true);
    _runtime.Frame();
    // Awake and Start are in the filter to prove they are absent: objects that have already
    // started get only OnEnable when they return.
    EXPECT_EQ(HookLog::Only({"OnEnable", "Awake", "Start"}), (Lines{"C:OnEnable", "G:OnEnable"}));
    EXPECT_EQ(HookLog::Only({"Update"}), (Lines{"P:Update", "C:Update", "G:Update"}));
}

// OnDisable of an object being deactivated already sees it inactive, so enabling a sibling
// component from there must not wake that sibling.
TEST_F(LifecycleTest, OnDisableSeesTheObjectInactiveAndCannotEnableASibling)
{
    // No scene is loaded here, so objects go into the runtime's active scene and get Awake and
    // OnEnable as they are created, not after a builder returns.
    Recorder& a = AddRecorded("A");
    GameObject& go = a.GetGameObject();
    Recorder& sibling = go.AddComponent<Recorder>("S");
    sibling.SetEnabled(false);
    // Both flags begin true, so the test also fails if OnDisable does not run at all.
    bool activeInOnDisable = true;
    bool enabledInOnDisable = true;
    a.Do["OnDisable"] = [&](Recorder& self)
    {
        activeInOnDisable = self.GetGameObject().ActiveInHierarchy();
        enabledInOnDisable = self.IsActiveAndEnabled();
        // Sets the sibling's own enabled flag while the object is inactive. No S:OnEnable follows
        // now, but the flag is kept, so reactivating the object enables both components.
        sibling.SetEnabled(true);
    };
    HookLog::Clear();

    go.SetActive(false);
    EXPECT_FALSE(activeInOnDisable);
    EXPECT_FALSE(enabledInOnDisable);
    EXPECT_EQ(HookLog::Lines(), (Lines{"A:OnDisable"}));

    HookLog::Clear();
    go.SetActive(true);
    EXPECT_EQ(HookLog::Lines(), (Lines{"A:OnEnable", "S:OnEnable"}));
    // The action captures locals; the runtime's teardown runs OnDisable again after they are gone.
    a.Do.erase("OnDisable");
}

TEST_F(LifecycleTest, ChildOfAnInactiveParentWaitsForItsParent)
{
    Recorder& parent = AddRecorded("P");
    parent.GetGameObject().SetActive(false);
    // Created under an inactive parent, the child gets no hook at all, not even Awake.
    Recorder& child = AddRecorded("C", &parent.GetTransform());
    EXPECT_EQ(HookLog::Lines(), (Lines{"P:Awake", "P:OnEnable", "P:OnDisable"}));
    // Switching the child's own flag off and on changes nothing in the hierarchy while P is
    // inactive, so the final log holds no trace of it.
    child.GetGameObject().SetActive(false);
    child.GetGameObject().SetActive(true);
    EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
    parent.GetGameObject().SetActive(true);
    EXPECT_EQ(HookLog::Lines(), (Lines{"P:Awake", "P:OnEnable", "P:OnDisable", "P:OnEnable", "C:Awake", "C:OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingAcrossActiveAndInactiveParentsWakesAndSleeps)
{
    Recorder& asleep = AddRecorded("Off");
    asleep.GetGameObject().SetActive(false);
    Recorder& awake = AddRecorded("On");
    Recorder& child = AddRecorded("C", &asleep.GetTransform());
    int ticks = 0;
    // The child is still asleep under "Off", so the action is in place before its first OnEnable.
    child.Do["OnEnable"] = [&ticks](Recorder& self)
    {
        // The counter goes in as a parameter, not a capture. A coroutine keeps its parameters in
        // its own frame, while captures live in the lambda object, here a temporary gone before
        // the routine resumes.
        self.StartCoroutine(
            [](int& count) -> Routine
            {
                while (true)
                {
                    ++count;
                    co_await NextFrame{};
                }
            }(ticks));
    };
    HookLog::Clear();

    child.GetTransform().SetParent(&awake.GetTransform());
    EXPECT_EQ(HookLog::Lines(), (Lines{"C:Awake", "C:OnEnable"})) << "moved under an active parent, it wakes";
    _runtime.Frame();
    // The count so far serves as the baseline, so the test does not depend on how many ticks the
    // first frame gives.
    const int ticksWhileAwake = ticks;

    child.GetTransform().SetParent(&asleep.GetTransform());
    EXPECT_EQ(HookLog::Only({"OnDisable"}), (Lines{"C:OnDisable"})) << "moved under an inactive parent, it sleeps";
    // Two frames give a routine that was still alive the chance to raise the count.
    _runtime.Frame();
    _runtime.Frame();
    EXPECT_EQ(ticks, ticksWhileAwake) << "its routine stopped with it";
    // One frame ran with C awake and two with it asleep, so On appears three times and C once.
    EXPECT_EQ(HookLog::Only({"Update"}), (Lines{"On:Update", "C:Update", "On:Update", "On:Update"}))
        << "a sleeping object gets no Update";
}

TEST_F(LifecycleTest, DestroyedObjectReadsNullThroughEveryRef)
{
    SetScenes({[](Scene&)
               {
                   Recorder& p = AddRecorded("P");
                   AddRecorded("C", &p.GetTransform());
               },
               [](Scene&) {}});
    _runtime.LoadSceneNow(0);
    Scene& scene = _runtime.ActiveScene();
    // The Refs cover the destroyed object, its child, and two components of that child, as only
    // the parent is destroyed directly.
    Ref<GameObject> parent(scene.FindByPath("P"));
    Ref<GameObject> child(scene.FindByPath("P/C"));
    Ref<Recorder> childRecorder(child->GetComponent<Recorder>());
    Ref<Transform> childTransform(child->GetTransform());

    GameObject::Destroy(*parent);
    EXPECT_TRUE(parent && child && childRecorder) << "destruction waits for the end of the frame";
    EXPECT_TRUE(parent->IsDestroying());
    _runtime.Frame();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(childRecorder);
    EXPECT_FALSE(childTransform);
    // A Ref whose target is gone compares equal to null, yet WasAssigned still reports that it was
    // once set.
    EXPECT_TRUE(childRecorder == nullptr);
    EXPECT_TRUE(childRecorder.WasAssigned());
    EXPECT_TRUE(scene.RootGameObjects().empty());
}

// Destroyed objects leave their parent's children and the scene's roots in one frame; the rest
// keep their order, also when destroyed objects of several parents leave together.
TEST_F(LifecycleTest, ObjectsDestroyedTogetherLeaveTheirListsAndTheRestKeepTheirOrder)
{
    SetScenes({[](Scene&) {}});
    _runtime.LoadSceneNow(0);
    Scene& scene = _runtime.ActiveScene();
    std::vector<GameObject*> roots;
    std::vector<GameObject*> children;
    for (int i = 0; i < 6; ++i)
    {
        roots.push_back(&GameObject::Create("R" + std::to_string(i)));
    }
    for (int i = 0; i < 6; ++i)
    {
        // Even numbers go under R0 (C0, C2, C4) and odd ones under R1 (C1, C3, C5).
        children.push_back(&GameObject::Create("C" + std::to_string(i), &roots[i % 2]->GetTransform()));
    }
    // Leaves C0 at the front of R0's list and C3 in the middle of R1's, so removal is tried at
    // several positions.
    for (int i : {1, 2, 4, 5})
    {
        GameObject::Destroy(*children[static_cast<std::size_t>(i)]);
    }
    // Takes out two neighbouring roots and the last one. R0 and R1 must stay, since their children
    // are read below.
    for (int i : {2, 3, 5})
    {
        GameObject::Destroy(*roots[static_cast<std::size_t>(i)]);
    }
    _runtime.Frame();

    const auto names = [](const std::vector<GameObject*>& objects)
    {
        Lines out;
        for (const GameObject* o : objects)
        {
            out.push_back(o->Name());
        }
        return out;
    };
    const auto childNames = [](const GameObject& parent)
    {
        Lines out;
        for (int i = 0; i < parent.GetTransform().ChildCount(); ++i)
        {
            out.push_back(parent.GetTransform().GetChild(i)->GetGameObject().Name());
        }
        return out;
    };
    EXPECT_EQ(names(scene.RootGameObjects()), (Lines{"R0", "R1", "R4"}));
    EXPECT_EQ(childNames(*roots[0]), (Lines{"C0"}));
    EXPECT_EQ(childNames(*roots[1]), (Lines{"C3"}));
    // Three roots and two children remain: R0, R1, R4, C0 and C3.
    EXPECT_EQ(scene.ObjectCount(), 5u);
}

TEST_F(LifecycleTest, UnloadedSceneObjectsReadNull)
{
    SetScenes({[](Scene&) { AddRecorded("A"); }, [](Scene&) {}});
    _runtime.LoadSceneNow(0);
    Ref<Recorder> a(_runtime.ActiveScene().FindByPath("A")->GetComponent<Recorder>());
    // Only requests the load: the Ref stays valid until the next frame carries out the switch.
    SceneManager::LoadScene(1);
    EXPECT_TRUE(a);
    _runtime.Frame();
    EXPECT_FALSE(a);
    EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 1);
}

TEST_F(LifecycleTest, QuitSendsApplicationQuitToEveryLoadedScene)
{
    SetScenes({[](Scene&)
               {
                   Recorder& k = AddRecorded("K");
                   // K is kept across loads, so the test also covers an object set apart from A
                   // and A1.
                   k.Do["Awake"] = [](Recorder& self) { GameObject::DontDestroyOnLoad(self.GetGameObject()); };
                   Recorder& a = AddRecorded("A");
                   AddRecorded("A1", &a.GetTransform());
               }});
    _runtime.LoadSceneNow(0);
    _runtime.Frame();
    HookLog::Clear();
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    // The hooks run inside Quit itself, with no frame in between. No OnDisable or OnDestroy
    // appears, so quitting does not tear the objects down at this point.
    EXPECT_EQ(HookLog::Lines(), (Lines{"K:OnApplicationQuit", "A:OnApplicationQuit", "A1:OnApplicationQuit"}));
    EXPECT_TRUE(Application::QuitRequested());
}

} // namespace
} // namespace engine::test
