#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine
{

class Component;
class GameObject;
class Scene;

/// The one place that calls the lifecycle hooks of components, in the order the runtime
/// promises. Every walk tolerates hooks that create, activate or destroy other objects, and
/// marks the runtime as walking (Runtime::Walk) while hooks may run. Immediate destruction is
/// the runtime's alone, at the end of a frame.
class Lifecycle
{
public:
    /// Awake (once) and, when enabled and active, OnEnable; queues Start.
    static void Wake(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);

    /// Runs Wake for every component of every object under root that is active in hierarchy.
    static void ActivateHierarchy(GameObject& root);
    /// Runs OnDisable and stops routines for every object under root that was active.
    static void DeactivateHierarchy(GameObject& root);

    /// Activation of a freshly built scene: every Awake / OnEnable, in object order.
    static void ActivateScene(Scene& scene);
    /// Unloading: OnDisable of every active component, then OnDestroy of every awoken one.
    static void UnloadScene(Scene& scene);

    static void RunStart(Component& component);
    /// A new object's transform: it has no hooks, and counts as started from the beginning.
    static void StartTransform(Component& transform);
    /// Update / LateUpdate of every started, enabled component of the scene's active objects.
    /// scratch is the caller's buffer for the object list, kept so that no frame allocates it.
    static void UpdateScene(Scene& scene, std::vector<GameObject*>& scratch);
    static void LateUpdateScene(Scene& scene, std::vector<GameObject*>& scratch);
    static void SendApplicationQuit(Scene& scene);

private:
    friend class Runtime;

    /// Carries out the destruction of an object and its descendants: OnDisable, then OnDestroy.
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
    /// OnDisable (when it heard OnEnable) and the end of its routines.
    static void Sleep(Component& component);
    static void RunFrameHook(Scene& scene, void (Component::*hook)(), bool Component::*has,
                             std::vector<GameObject*>& scratch);
    /// OnDisable of every listed object's components, then OnDestroy of every awoken one.
    static void DestroyAll(const std::vector<Ref<GameObject>>& objects);
};

} // namespace engine
