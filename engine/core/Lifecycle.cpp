/*
 * Moves components between lifecycle stages and calls the matching hooks. Each transition writes
 * _stage before it calls the hook, so a hook that leads back in here finds the step already taken.
 * Work on a tree starts from a list of Refs made by Collect, because hooks may change the tree
 * meanwhile. Destroying an object only marks it as released; its scene lets go of it later, in
 * ReleaseDestroyed or ReleaseAll.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine
{
namespace
{
/// Objects under root, pre-order; with activeOnly, subtrees whose root is inactive-self are skipped.
std::vector<Ref<GameObject>> Collect(GameObject& root, bool activeOnly)
{
    std::vector<Ref<GameObject>> out;
    std::vector<Transform*> stack{&root.GetTransform()};
    while (!stack.empty())
    {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& go = t->GetGameObject();
        // The root is taken even when inactive itself, so DeactivateHierarchy reaches its
        // components after the root's own flag has gone off.
        if (activeOnly && &go != &root && !go.ActiveSelf())
        {
            continue;
        }
        out.emplace_back(go);
        // Pushed last child first, so the first is popped first: children A and B give A, A's
        // subtree, then B.
        for (int i = t->ChildCount(); i-- > 0;)
        {
            stack.push_back(t->GetChild(i));
        }
    }
    return out;
}

/// Calls f on each component of the object; the list may grow while it runs.
template <class F> void EachComponent(GameObject& go, F&& f)
{
    // An index and a fresh size each turn, because a component added by f may reallocate the list.
    for (std::size_t i = 0; i < go.Components().size(); ++i)
    {
        Component* c = go.Components()[i].get();
        f(*c);
    }
}
} // namespace

void Lifecycle::Wake(Component& component)
{
    const Runtime::Walk walk;
    if (component._stage == LifecycleStage::Destroyed)
    {
        return;
    }
    if (component._stage == LifecycleStage::Created)
    {
        component._stage = LifecycleStage::Asleep;
        component.Awake();
    }
    if (component._enabled && !HeardEnable(component._stage) && component.GetGameObject().ActiveInHierarchy())
    {
        Enable(component);
    }
}

void Lifecycle::Enable(Component& component)
{
    const Runtime::Walk walk;
    // Paused goes back to Running, while Asleep goes to Enabled and still owes a Start. The caller
    // must have checked that the component is awake and has not heard OnEnable.
    component._stage = HasStarted(component._stage) ? LifecycleStage::Running : LifecycleStage::Enabled;
    component.OnEnable();
    // Read again: OnEnable may have disabled its own component.
    if (component._stage == LifecycleStage::Enabled && !component._startQueued)
    {
        // Stays set until RunStart, so switching off and on again before then leaves a single
        // queue entry.
        component._startQueued = true;
        if (Runtime* rt = Runtime::Current())
        {
            rt->QueueStart(component);
        }
    }
}

void Lifecycle::Disable(Component& component)
{
    const Runtime::Walk walk;
    if (HeardEnable(component._stage))
    {
        // An Enabled component falls back to Asleep. Its queue entry stays; if RunStart finds it
        // still off, it passes over it, and the next Enable queues it again.
        component._stage = HasStarted(component._stage) ? LifecycleStage::Paused : LifecycleStage::Asleep;
        component.OnDisable();
    }
}

void Lifecycle::ActivateHierarchy(GameObject& root)
{
    const Runtime::Walk walk;
    for (auto& ref : Collect(root, true))
    {
        // A hook on an earlier object may have destroyed or deactivated this one since the list
        // was made.
        if (ref && ref->ActiveInHierarchy())
        {
            EachComponent(*ref, [](Component& c) { Wake(c); });
        }
    }
}

void Lifecycle::DeactivateHierarchy(GameObject& root)
{
    const Runtime::Walk walk;
    for (auto& ref : Collect(root, true))
    {
        if (!ref)
        {
            continue;
        }
        EachComponent(*ref, [](Component& c) { Sleep(c); });
    }
}

void Lifecycle::Sleep(Component& component)
{
    Disable(component);
    component.StopAllCoroutines();
}

void Lifecycle::DestroyNow(GameObject& object)
{
    if (object._released)
    {
        return;
    }
    DestroyAll(Collect(object, false));
}

// The refs are used unchecked, so the listed objects must stay allocated until both passes end. A
// component destroyed earlier may be listed again: Destroyed counts neither as enabled nor as
// woken, so no hook repeats.
void Lifecycle::DestroyAll(const std::vector<Ref<GameObject>>& all)
{
    const Runtime::Walk walk;
    for (auto& ref : all)
    {
        EachComponent(*ref, [](Component& c) { Sleep(c); });
    }
    for (auto& ref : all)
    {
        EachComponent(*ref,
                      [](Component& c)
                      {
                          // Marked before the hook, so that a destroy it triggers finds the work done.
                          const bool hears = HasWoken(c._stage);
                          c._stage = LifecycleStage::Destroyed;
                          if (hears)
                          {
                              c.OnDestroy();
                          }
                      });
        ref->_destroyQueued = true;
        // UnloadScene, DestroyNow and the frame hooks skip an object by this flag while it is
        // still allocated.
        ref->_released = true;
    }
}

void Lifecycle::DestroyNow(Component& component)
{
    const Runtime::Walk walk;
    if (component._stage == LifecycleStage::Destroyed)
    {
        return;
    }
    Sleep(component);
    const bool hears = HasWoken(component._stage);
    component._stage = LifecycleStage::Destroyed;
    if (hears)
    {
        component.OnDestroy();
    }
    auto& list = component.GetGameObject()._components;
    // Last of all, because dropping the list's entry can free the component.
    std::erase_if(list, [&component](const auto& p) { return p.get() == &component; });
}

void Lifecycle::ActivateScene(Scene& scene)
{
    const Runtime::Walk walk;
    scene.SetLive(true);
    // Roots as they stand now; objects created by Awake calls wake inside their own creation.
    std::vector<Ref<GameObject>> roots(scene.RootGameObjects().begin(), scene.RootGameObjects().end());
    for (auto& root : roots)
    {
        if (root && !root->IsDestroying())
        {
            ActivateHierarchy(*root);
        }
    }
}

void Lifecycle::UnloadScene(Scene& scene)
{
    const Runtime::Walk walk;
    // The whole scene in one pass, so that no OnDestroy runs while another component of the
    // scene is still enabled (and, say, still subscribed to a hub event).
    std::vector<Ref<GameObject>> all;
    for (GameObject* root : scene.RootGameObjects())
    {
        if (!root->_released)
        {
            // Inactive objects are included, since a component that woke and was then deactivated
            // still gets its OnDestroy.
            auto tree = Collect(*root, false);
            all.insert(all.end(), tree.begin(), tree.end());
        }
    }
    DestroyAll(all);
    scene.SetLive(false);
    scene.ReleaseAll();
}

void Lifecycle::RunStart(Component& component)
{
    const Runtime::Walk walk;
    // Cleared even if Start is not due now, so that a later Enable can queue it again.
    component._startQueued = false;
    if (HasStarted(component._stage) || component._stage == LifecycleStage::Destroyed ||
        !component.IsActiveAndEnabled())
    {
        return;
    }
    // Set before Start, so a component disabled inside Start becomes Paused and is not queued for
    // a second one.
    component._stage = HeardEnable(component._stage) ? LifecycleStage::Running : LifecycleStage::Paused;
    component.Start();
}

void Lifecycle::StartTransform(Component& transform)
{
    transform._stage = LifecycleStage::Running;
}

void Lifecycle::UpdateScene(Scene& scene, std::vector<GameObject*>& scratch)
{
    RunFrameHook(scene, &Component::Update, &Component::_hasUpdate, scratch);
}

void Lifecycle::LateUpdateScene(Scene& scene, std::vector<GameObject*>& scratch)
{
    RunFrameHook(scene, &Component::LateUpdate, &Component::_hasLateUpdate, scratch);
}

void Lifecycle::RunFrameHook(Scene& scene, void (Component::*hook)(), bool Component::*has,
                             std::vector<GameObject*>& scratch)
{
    const Runtime::Walk walk;
    // A snapshot of the objects with frame hooks: objects created by a hook first run in the next frame.
    scene.CollectFramedObjects(scratch);
    for (GameObject* go : scratch)
    {
        if (go->_released || !go->ActiveInHierarchy())
        {
            continue;
        }
        // Components added by a hook also wait for the next frame.
        auto count = go->Components().size();
        // Two bounds: count leaves out additions, the current size covers a list that has shrunk.
        for (std::size_t i = 0; i < count && i < go->Components().size(); ++i)
        {
            Component* c = go->Components()[i].get();
            if (c->*has && c->_stage == LifecycleStage::Running)
            {
                (c->*hook)();
            }
        }
    }
}

void Lifecycle::SendApplicationQuit(Scene& scene)
{
    const Runtime::Walk walk;
    auto objects = scene.AllGameObjects();
    for (GameObject* go : objects)
    {
        EachComponent(*go,
                      [](Component& c)
                      {
                          // Inactive components hear it too, as long as they woke.
                          if (HasWoken(c._stage))
                          {
                              c.OnApplicationQuit();
                          }
                      });
    }
}

} // namespace engine
