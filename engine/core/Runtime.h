#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine
{

/// One entry of the build list: a scene by name and the code that fills it.
struct SceneEntry
{
    std::string Name;
    std::function<void(Scene&)> Build;
};

/// The frame loop and everything it owns: its context (clocks, random generator, log sinks, trace
/// writer, filed components, ...: RuntimeContext), the loaded scenes, the Start queue, routines,
/// delayed calls, deferred destruction, pending scene loads and the runtime systems.
/// One runtime exists at a time; the static facades (SceneManager, Time, ...) reach it
/// through Current() and its context.
///
/// While the lifecycle walks objects (a frame up to its safe point, a scene load, any call that
/// runs hooks) the runtime is *walking*: a walk may still reach any object, so nothing that frees
/// objects or replaces what a walk reads is carried out then. A scene load asked for is done at
/// the frame's safe point (after deferred destruction); a new build list or a frame inside a
/// frame is refused with a logged error.
class Runtime
{
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    /// Marks the current runtime (if any) as walking while it lives; walks nest.
    class Walk
    {
    public:
        Walk();
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        Runtime* _runtime;
    };
    /// Whether the lifecycle is walking objects now (see above).
    bool Walking() const { return _walks > 0; }

    /// Advances one frame of dt real seconds, in this order:
    ///  1. fixed steps (0..n of 1/60 s of scaled time): physics step, then contact hooks
    ///  2. input snapshot
    ///  3. Start of components enabled since the last frame
    ///  4. Update
    ///  5. routines, then delayed calls
    ///  6. tweens (systems' AfterRoutines)
    ///  7. LateUpdate
    ///  8. render
    ///  9. end-of-frame routines
    /// 10. deferred destruction
    /// 11. the safe point: pending scene load, asynchronous load progress
    /// Refused with a logged error while walking (called from a hook or a handler).
    void Frame(float dt = 1.0f / 60.0f);
    /// Runs frames of the given delta until `seconds` of unscaled time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f);

    // Scenes.
    /// Refused with a logged error while walking: a load may be building from the list.
    void SetBuildList(std::vector<SceneEntry> entries);
    int SceneCount() const { return static_cast<int>(_buildList.size()); }
    Scene& ActiveScene();
    Scene& DontDestroyOnLoadScene() { return *_keptScene; }
    /// Loads a scene of the build list at once, replacing the active scene. While walking (from
    /// a hook, a routine or a handler during a frame or a load) it is a RequestLoad instead,
    /// carried out at the frame's safe point, so no walk loses the objects it holds.
    void LoadSceneNow(int buildIndex);
    /// Asks for a load after the current frame; an index outside the build list is refused
    /// with a logged error and the current scene stays.
    void RequestLoad(int buildIndex);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(int buildIndex);
    /// Whether something will change the game by itself: a scene load asked for or under way,
    /// or a PendingWork mark alive.
    bool HasPendingWork() const;

    // Lifecycle services used by Component and GameObject.
    void QueueStart(Component& component);
    void QueueDestroy(Object& object);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component& owner);
    void Invoke(Component& owner, std::string_view method, float delay);
    void CancelInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view method) const;
    void SendApplicationQuit();

    /// The runtime's system of type S, created on first use.
    template <class S> S& System()
    {
        auto it = _systemIndex.find(typeid(S));
        if (it != _systemIndex.end())
        {
            return static_cast<S&>(*it->second);
        }
        auto system = std::make_unique<S>();
        S& ref = *system;
        _systemIndex.emplace(typeid(S), system.get());
        _systems.push_back(std::move(system));
        return ref;
    }
    /// The current runtime's system of type S, created on first use; null without a runtime.
    template <class S> static S* CurrentSystem()
    {
        Runtime* runtime = Current();
        return runtime != nullptr ? &runtime->System<S>() : nullptr;
    }
    template <class S> S* FindSystem() const
    {
        auto it = _systemIndex.find(typeid(S));
        return it == _systemIndex.end() ? nullptr : static_cast<S*>(it->second);
    }

    /// Every component of type T in the loaded scenes whose object is active in the hierarchy
    /// and not being destroyed: the kept scene's first, then the active scene's, each in the
    /// order of their objects in the scene and of the components on each object.
    template <class T> std::vector<T*> FindObjectsOfType() const
    {
        std::vector<Component*> found;
        for (std::uint32_t number = 0; number < ComponentIndex::TypeCount(); ++number)
        {
            // Every component of a type is a T or none is: the first one answers for all.
            const std::vector<Component*>& ofType = ComponentIndex::OfType(number);
            if (!ofType.empty() && ComponentCast<T>(ofType.front()) != nullptr)
            {
                found.insert(found.end(), ofType.begin(), ofType.end());
            }
        }
        KeepFoundInScenes(found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* component : found)
        {
            out.push_back(ComponentCast<T>(component));
        }
        return out;
    }

private:
    friend class PendingWork;

    struct RoutineEntry
    {
        std::uint64_t Id;
        Ref<Component> Owner;
        Routine Body;
        bool Stopped = false;
        bool Running = false;
    };
    struct DelayedCall
    {
        Ref<Component> Owner;
        std::string Method;
        std::function<void(Object&)> Call;
        double At;
        int Frame;
    };

    /// Keeps the components FindObjectsOfType returns, in the order it promises.
    void KeepFoundInScenes(std::vector<Component*>& found) const;
    /// Steps 1 to 10 of Frame, all of them a walk.
    void FrameUpToSafePoint(float dt);
    void RunStarts();
    void RunRoutines(bool endOfFrame);
    void ResumeRoutine(RoutineEntry& entry);
    void RunDelayedCalls();
    void RunDestruction();
    void RunSceneLoads();
    /// Whether the index is in the build list; logs that `action` is refused when it is not.
    bool CheckIndex(int buildIndex, std::string_view action) const;
    void Stop(RoutineEntry& entry);
    template <class F> void EachSystem(F&& f)
    {
        for (std::size_t i = 0; i < _systems.size(); ++i)
        {
            f(*_systems[i]);
        }
    }

    // First made and last torn down: everything below runs in it.
    RuntimeContext _context;
    std::vector<SceneEntry> _buildList;
    std::unique_ptr<Scene> _keptScene;
    std::unique_ptr<Scene> _activeScene;
    std::vector<Ref<Component>> _startQueue;
    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    std::uint64_t _nextRoutineId = 1;
    std::vector<DelayedCall> _delayedCalls;
    std::vector<Ref<Object>> _destroyQueue;
    std::optional<int> _pendingLoad;
    std::vector<std::shared_ptr<AsyncOperation>> _asyncLoads;
    std::shared_ptr<int> _pendingWork = std::make_shared<int>(0);
    std::vector<std::unique_ptr<RuntimeSystem>> _systems;
    std::unordered_map<std::type_index, RuntimeSystem*> _systemIndex;
    double _fixedAccumulator = 0.0;
    int _walks = 0; // walks under way (see Walk)
    // The object list Update and LateUpdate walk, kept between frames so it is not reallocated.
    std::vector<GameObject*> _frameObjects;
};

} // namespace engine
