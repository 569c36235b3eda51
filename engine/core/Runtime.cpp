/*
 * Drives the game frame by frame and owns what lasts across frames: the kept and the active scene,
 * systems, routines, delayed calls and queues. Hooks are reached through Lifecycle, and what they
 * ask for (starts, destruction, scene loads) is queued and carried out at fixed points of the
 * frame. The _walks count tells whether hooks may be running; while it is above zero, frames are
 * refused and scene loads are put off. Scenes are replaced only after the frame's own walk has
 * ended.
 */
#include "engine/core/Runtime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeResets.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <typeinfo>

namespace engine
{
namespace
{
Runtime*& CurrentRuntime()
{
    static Runtime* current = nullptr;
    return current;
}

// Clock comparisons allow for the rounding of summed 1/60 s frames.
constexpr double ClockSlack = 1e-6;
// Progress an asynchronous load makes per frame before it is ready to activate.
constexpr float AsyncProgressPerFrame = 0.3f;
// Progress stops here until the scene is allowed to activate; the load itself then sets it to 1.
constexpr float AsyncReadyProgress = 0.9f;
} // namespace

Runtime::Runtime()
{
    if (CurrentRuntime() != nullptr)
    {
        Log::Error("A runtime already exists; the new one replaces it as the current runtime");
    }
    // Set before the scenes are made, so that code reached from their construction finds this
    // runtime.
    CurrentRuntime() = this;
    _keptScene = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    _activeScene = std::make_unique<Scene>("Untitled", -1, true);
}

// Narrows the list to components on active objects of the two scenes that are not being destroyed,
// and puts it in a stable, repeatable order. The sort keys are gathered first, so the search for a
// component's place on its object is done once for each.
void Runtime::KeepFoundInScenes(std::vector<Component*>& found) const
{
    struct Place
    {
        int Scene;
        std::uint64_t Order;
        std::size_t OnObject;
        Component* Found;
    };
    std::vector<Place> places;
    places.reserve(found.size());
    for (Component* component : found)
    {
        const GameObject& object = component->GetGameObject();
        // Kept scene 0, active scene 1; an object in neither gets -1 and is dropped below.
        const int scene = object.GetScene() == _keptScene.get() ? 0 : object.GetScene() == _activeScene.get() ? 1 : -1;
        if (scene < 0 || object.IsDestroying() || !object.ActiveInHierarchy())
        {
            continue;
        }
        const auto& components = object.Components();
        const auto at = std::find_if(components.begin(), components.end(),
                                     [component](const auto& c) { return c.get() == component; });
        places.push_back({scene, object._sceneOrder, static_cast<std::size_t>(at - components.begin()), component});
    }
    // Compares scene, then object order, then place on the object: (0, 7, 0) comes before (1, 2,
    // 0), which comes before (1, 2, 3).
    std::sort(places.begin(), places.end(),
              [](const Place& a, const Place& b) {
                  return a.Scene != b.Scene   ? a.Scene < b.Scene
                         : a.Order != b.Order ? a.Order < b.Order
                                              : a.OnObject < b.OnObject;
              });
    found.clear();
    for (const Place& place : places)
    {
        found.push_back(place.Found);
    }
}

Runtime::~Runtime()
{
    // The active scene goes first, so its OnDestroy hooks can still use the kept objects.
    Lifecycle::UnloadScene(*_activeScene);
    Lifecycle::UnloadScene(*_keptScene);
    // After the hooks, which may still start or stop routines, and before the systems, which the
    // locals of a suspended routine may use as they are destroyed.
    _routines.clear();
    _delayedCalls.clear();
    // Systems last and in reverse: components released above may have used them.
    while (!_systems.empty())
    {
        _systems.pop_back();
    }
    _systemIndex.clear();
    // Nothing of the run is left: the statics it may have changed go back as a new process has them.
    RuntimeResets::RunAll();
    // A newer runtime may have taken over as the current one; its registration must stay.
    if (CurrentRuntime() == this)
    {
        CurrentRuntime() = nullptr;
    }
}

Runtime* Runtime::Current()
{
    return CurrentRuntime();
}

// Remembers the runtime it counted on, so the destructor lowers the same count even if another
// runtime has become current. Without a runtime it does nothing.
Runtime::Walk::Walk() : _runtime(CurrentRuntime())
{
    if (_runtime != nullptr)
    {
        // A count rather than a flag, because walks nest: a frame holds one while each Lifecycle
        // call inside adds its own.
        ++_runtime->_walks;
    }
}

Runtime::Walk::~Walk()
{
    if (_runtime != nullptr)
    {
        --_runtime->_walks;
    }
}

void Runtime::Frame(float dt)
{
    if (Walking())
    {
        Log::Error("A frame was asked for during a frame or a scene load (from a hook or a handler); frames do not "
                   "nest, so it is refused");
        return;
    }
    {
        // The scope ends this walk before RunSceneLoads; with it still open, LoadSceneNow would
        // only file the request again.
        const Walk walk;
        FrameUpToSafePoint(dt);
    }
    // The safe point: every walk of the frame is over and destroyed objects are freed, so a
    // scene may be replaced.
    RunSceneLoads();
    // EndFrame handlers run under a new walk, so a load they ask for waits for the next frame's
    // safe point.
    const Walk walk;
    EachSystem([](RuntimeSystem& s) { s.EndFrame(); });
}

// The order is a promise to game code: fixed steps and input come before Start, Start before the
// first Update, routines and delayed calls between Update and LateUpdate, end-of-frame routines
// after rendering. Destruction is last, so an object queued for it during the frame stays
// allocated until then.
void Runtime::FrameUpToSafePoint(float dt)
{
    Time::Advance(dt);

    _fixedAccumulator += Time::DeltaTime();
    // Runs as many fixed steps as the gathered time holds and carries the rest over: with a step
    // of 0.02, a delta of 0.05 gives two steps and leaves 0.01. The slack can leave the rest a
    // hair below zero.
    while (_fixedAccumulator + ClockSlack >= Time::FixedDeltaTime)
    {
        _fixedAccumulator -= Time::FixedDeltaTime;
        EachSystem([](RuntimeSystem& s) { s.FixedStep(Time::FixedDeltaTime); });
    }
    EachSystem([](RuntimeSystem& s) { s.PollInput(); });
    RunStarts();
    Lifecycle::UpdateScene(*_keptScene, _frameObjects);
    Lifecycle::UpdateScene(*_activeScene, _frameObjects);
    RunRoutines(false);
    RunDelayedCalls();
    EachSystem([](RuntimeSystem& s) { s.AfterRoutines(); });
    Lifecycle::LateUpdateScene(*_keptScene, _frameObjects);
    Lifecycle::LateUpdateScene(*_activeScene, _frameObjects);
    EachSystem([](RuntimeSystem& s) { s.Render(); });
    RunRoutines(true);
    RunDestruction();
}

void Runtime::RunFor(float seconds, float dt)
{
    // Measured in unscaled time, so the run also ends when the time scale is 0. The slack below
    // keeps rounding from adding a frame: one second in steps of 1/60 takes 60 frames, not 61.
    double end = Time::UnscaledTimeExact() + seconds;
    while (Time::UnscaledTimeExact() + ClockSlack < end)
    {
        Frame(dt);
    }
}

void Runtime::SetBuildList(std::vector<SceneEntry> entries)
{
    // LoadSceneNow holds a reference into the list while it runs an entry's Build, so replacing
    // the list then would destroy the entry in use.
    if (Walking())
    {
        Log::Error("The build list cannot be replaced during a frame or a scene load (from a hook or a handler); it "
                   "stays as it was");
        return;
    }
    _buildList = std::move(entries);
}

Scene& Runtime::ActiveScene()
{
    return *_activeScene;
}

bool Runtime::CheckIndex(int buildIndex, std::string_view action) const
{
    // An empty list refuses every index, as does a negative one.
    if (buildIndex >= 0 && buildIndex < static_cast<int>(_buildList.size()))
    {
        return true;
    }
    Log::Error("Cannot " + std::string(action) + " the scene with build index " + std::to_string(buildIndex) +
               ": it is not in the build list (it has " + std::to_string(_buildList.size()) +
               " scenes); the current scene stays");
    return false;
}

void Runtime::LoadSceneNow(int buildIndex)
{
    // Called from a hook, this only files a request; the current scene must not be torn down under
    // the code that is running in it.
    if (Walking())
    {
        RequestLoad(buildIndex);
        return;
    }
    // Checked before anything is unloaded, so a bad index leaves the current scene untouched.
    if (!CheckIndex(buildIndex, "load"))
    {
        return;
    }
    const Walk walk;
    int oldIndex = _activeScene->BuildIndex();
    Lifecycle::UnloadScene(*_activeScene);
    // The placeholder scene made by the constructor has index -1 and leaves no unload record.
    if (oldIndex >= 0)
    {
        Trace::Record("scene", {{"op", "unloaded"}, {"index", oldIndex}});
    }
    const SceneEntry& entry = _buildList[static_cast<std::size_t>(buildIndex)];
    // The new scene is the active one while it is built, so objects made without a parent land in it.
    _activeScene = std::make_unique<Scene>(entry.Name, buildIndex, false);
    if (entry.Build)
    {
        entry.Build(*_activeScene);
    }
    // Between building and waking, so systems have seen the whole scene before its first Awake.
    EachSystem([this](RuntimeSystem& system) { system.SceneBuilt(*_activeScene); });
    Lifecycle::ActivateScene(*_activeScene);
    Trace::Record("scene", {{"op", "loaded"}, {"index", buildIndex}});
}

void Runtime::RequestLoad(int buildIndex)
{
    if (!CheckIndex(buildIndex, "request a load of"))
    {
        return;
    }
    Trace::Record("scene", {{"op", "requested"}, {"index", buildIndex}});
    // There is one slot: of two requests in a frame, only the later is loaded.
    _pendingLoad = buildIndex;
}

std::shared_ptr<AsyncOperation> Runtime::RequestLoadAsync(int buildIndex)
{
    if (!CheckIndex(buildIndex, "request an asynchronous load of"))
    {
        return nullptr;
    }
    Trace::Record("scene", {{"op", "requested"}, {"index", buildIndex}});
    auto op = std::make_shared<AsyncOperation>();
    op->BuildIndex = buildIndex;
    // Shared with the caller, who can follow Progress and hold the load back through
    // AllowSceneActivation.
    _asyncLoads.push_back(op);
    return op;
}

bool Runtime::HasPendingWork() const
{
    // The shared count covers the PendingWork marks now alive.
    return _pendingLoad.has_value() || !_asyncLoads.empty() || *_pendingWork > 0;
}

void Runtime::QueueStart(Component& component)
{
    _startQueue.emplace_back(component);
}

void Runtime::QueueDestroy(Object& object)
{
    _destroyQueue.emplace_back(object);
}

void Runtime::RunStarts()
{
    // Taken out first, so a Start queued by another Start waits for the next frame. The clear
    // below makes sure the moved-from vector is empty.
    auto queue = std::move(_startQueue);
    _startQueue.clear();
    for (auto& ref : queue)
    {
        if (ref)
        {
            Lifecycle::RunStart(*ref);
        }
    }
}

// The routine's first stretch runs inside this call. A refused routine never runs at all, because
// its body starts suspended and is destroyed with the parameter.
RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine)
{
    if (!owner.GetGameObject().ActiveInHierarchy())
    {
        Log::Error("Routine couldn't be started because the game object '" + owner.GetGameObject().Name() +
                   "' is inactive");
        return {};
    }
    if (!routine.Valid())
    {
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->Id = _nextRoutineId++;
    entry->Owner = Ref<Component>(owner);
    entry->Body = std::move(routine);
    // Refers to the entry on the heap, not to its slot: the first stretch may start more routines
    // and make the list reallocate.
    RoutineEntry& ref = *entry;
    _routines.push_back(std::move(entry));
    ResumeRoutine(ref);
    if (ref.Stopped)
    {
        return {};
    }
    return RoutineHandle{ref.Id};
}

void Runtime::ResumeRoutine(RoutineEntry& entry)
{
    // Tells Stop that the coroutine is executing; destroying one that is not suspended is
    // undefined behaviour.
    entry.Running = true;
    try
    {
        entry.Body.Resume();
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
        entry.Stopped = true;
    }
    entry.Running = false;
    if (entry.Body.Done())
    {
        entry.Stopped = true;
    }
    if (entry.Stopped)
    {
        // Frees the coroutine at once, so locals such as a PendingWork mark end now and not when
        // the entry is erased.
        entry.Body = Routine{};
    }
}

void Runtime::Stop(RoutineEntry& entry)
{
    entry.Stopped = true;
    // A routine that stops itself is freed once it has suspended.
    if (!entry.Running)
    {
        entry.Body = Routine{};
    }
}

// Only marks the entry and frees its body. The entry stays in the list, because RunRoutines may be
// walking it by index.
void Runtime::StopRoutine(RoutineHandle handle)
{
    for (auto& entry : _routines)
    {
        if (entry->Id == handle.Id && !entry->Stopped)
        {
            Stop(*entry);
        }
    }
}

void Runtime::StopRoutines(const Component& owner)
{
    for (auto& entry : _routines)
    {
        if (!entry->Stopped && entry->Owner.Get() == &owner)
        {
            Stop(*entry);
        }
    }
}

void Runtime::RunRoutines(bool endOfFrame)
{
    using Kind = RoutineWait::Kind;
    const int frame = Time::FrameCount();
    // Routines started during this pass already ran to their first wait; leave them for the next pass.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        RoutineEntry& entry = *_routines[i];
        if (entry.Stopped)
        {
            continue;
        }
        // The owner was destroyed while the routine waited, so its body must not run again.
        if (!entry.Owner)
        {
            entry.Stopped = true;
            entry.Body = Routine{};
            continue;
        }
        const RoutineWait& wait = entry.Body.Wait();
        // Each pass takes its own kind: end-of-frame waits in the pass after rendering, the others
        // in the pass after Update.
        if ((wait.What == Kind::EndOfFrame) != endOfFrame)
        {
            continue;
        }
        bool ready = false;
        switch (wait.What)
        {
            case Kind::EndOfFrame:
                ready = true;
                break;
            case Kind::Seconds:
                // The frame test makes even a wait of 0 seconds last until the next frame. A wait
                // of 0.5 begun at game time 2.0 ends in the first later frame that reaches 2.5.
                ready =
                    frame > wait.StartedFrame && Time::GameTimeExact() + ClockSlack >= wait.StartedAt + wait.Duration;
                break;
            case Kind::RealSeconds:
                ready = frame > wait.StartedFrame &&
                        Time::UnscaledTimeExact() + ClockSlack >= wait.StartedAt + wait.Duration;
                break;
            case Kind::Until:
                // The condition is not called in the frame the wait began; an empty one counts as
                // met.
                ready = frame > wait.StartedFrame && (!wait.Until || wait.Until());
                break;
            case Kind::NextFrame:
            case Kind::None:
                ready = frame > wait.StartedFrame;
                break;
        }
        if (ready)
        {
            ResumeRoutine(entry);
        }
    }
    // Entries leave the list only here, once the index walk is over.
    std::erase_if(_routines, [](const auto& e) { return e->Stopped && !e->Running; });
}

void Runtime::Invoke(Component& owner, std::string_view method, float delay)
{
    // Looked up by the owner's run-time type, so a name known only to the derived component is
    // found. A wrong name is reported here, at the request, and nothing is scheduled.
    const TypeInfo* type = TypeRegistry::Find(typeid(owner));
    const auto* call = type != nullptr ? type->FindMethod(method) : nullptr;
    if (call == nullptr)
    {
        Log::Error("Invoke: component type '" + TypeRegistry::NameOf(typeid(owner)) + "' has no method '" +
                   std::string(method) + "'");
        return;
    }
    // The delay counts in scaled game time. The frame number is kept so that a delay of 0 still
    // waits for a later frame.
    _delayedCalls.push_back(DelayedCall{Ref<Component>(owner), std::string(method), *call,
                                        Time::GameTimeExact() + delay, Time::FrameCount()});
}

void Runtime::CancelInvokes(const Component& owner)
{
    std::erase_if(_delayedCalls, [&owner](const DelayedCall& c) { return c.Owner.Get() == &owner; });
}

bool Runtime::IsInvoking(const Component& owner, std::string_view method) const
{
    return std::any_of(_delayedCalls.begin(), _delayedCalls.end(),
                       [&](const DelayedCall& c) { return c.Owner.Get() == &owner && c.Method == method; });
}

void Runtime::RunDelayedCalls()
{
    const int frame = Time::FrameCount();
    const double now = Time::GameTimeExact() + ClockSlack;
    // Due calls are moved out before any runs, so a call may schedule or cancel others without
    // disturbing the list being walked.
    std::vector<DelayedCall> due;
    std::erase_if(_delayedCalls,
                  [&](DelayedCall& c)
                  {
                      if (!c.Owner)
                      {
                          return true;
                      }
                      if (frame > c.Frame && now >= c.At)
                      {
                          due.push_back(std::move(c));
                          return true;
                      }
                      return false;
                  });
    for (auto& c : due)
    {
        // An earlier call in this batch may have destroyed the owner.
        if (c.Owner)
        {
            c.Call(*c.Owner);
        }
    }
}

void Runtime::RunDestruction()
{
    // Index walk: an OnDestroy may queue further destruction, carried out in this same pass.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i)
    {
        // Null when the target is already gone; both casts then give null and the entry is passed
        // over.
        Object* object = _destroyQueue[i].Get();
        if (auto* go = dynamic_cast<GameObject*>(object))
        {
            Lifecycle::DestroyNow(*go);
        }
        else if (auto* component = dynamic_cast<Component*>(object))
        {
            Lifecycle::DestroyNow(*component);
        }
    }
    _destroyQueue.clear();
    // Objects are let go only after the whole queue is done, so an OnDestroy can still reach
    // others destroyed in the same pass.
    _keptScene->ReleaseDestroyed();
    _activeScene->ReleaseDestroyed();
}

void Runtime::RunSceneLoads()
{
    // Index walk over the loads of this moment: activating a scene may request further loads,
    // which grow the list and first progress in the next frame.
    const std::size_t count = _asyncLoads.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        std::shared_ptr<AsyncOperation> op = _asyncLoads[i];
        if (op->IsDone)
        {
            continue;
        }
        // From 0 this gives 0.3, 0.6 and 0.9, so a load is ready at its third safe point.
        op->Progress = std::min(AsyncReadyProgress, op->Progress + AsyncProgressPerFrame);
        // A plain request takes precedence: the asynchronous load stays at 0.9 and tries again
        // next frame.
        if (op->Progress >= AsyncReadyProgress && op->AllowSceneActivation && !_pendingLoad)
        {
            LoadSceneNow(op->BuildIndex);
            op->Progress = 1.0f;
            op->IsDone = true;
        }
    }
    std::erase_if(_asyncLoads, [](const auto& op) { return op->IsDone; });
    if (_pendingLoad)
    {
        int index = *_pendingLoad;
        // Emptied before the load, so a request made by the new scene's hooks is kept for the next
        // frame.
        _pendingLoad.reset();
        LoadSceneNow(index);
    }
}

void Runtime::SendApplicationQuit()
{
    Lifecycle::SendApplicationQuit(*_keptScene);
    Lifecycle::SendApplicationQuit(*_activeScene);
}

} // namespace engine
