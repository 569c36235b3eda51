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
        if (activeOnly && &go != &root && !go.ActiveSelf())
        {
            continue;
        }
        out.emplace_back(go);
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
    if (component._destroyed)
    {
        return;
    }
    if (!component._awoken)
    {
        component._awoken = true;
        component.Awake();
    }
    if (component._enabled && !component._enableCalled && component.GetGameObject().ActiveInHierarchy())
    {
        Enable(component);
    }
}

void Lifecycle::Enable(Component& component)
{
    const Runtime::Walk walk;
    component._enableCalled = true;
    component.OnEnable();
    if (!component._started && !component._startQueued && component._enableCalled)
    {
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
    if (component._enableCalled)
    {
        component._enableCalled = false;
        component.OnDisable();
    }
}

void Lifecycle::ActivateHierarchy(GameObject& root)
{
    const Runtime::Walk walk;
    for (auto& ref : Collect(root, true))
    {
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
                          bool hears = c._awoken && !c._destroyed;
                          c._destroyed = true;
                          if (hears)
                          {
                              c.OnDestroy();
                          }
                      });
        ref->_destroyQueued = true;
        ref->_released = true;
    }
}

void Lifecycle::DestroyNow(Component& component)
{
    const Runtime::Walk walk;
    if (component._destroyed)
    {
        return;
    }
    Sleep(component);
    component._destroyed = true;
    if (component._awoken)
    {
        component.OnDestroy();
    }
    auto& list = component.GetGameObject()._components;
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
    component._startQueued = false;
    if (component._started || component._destroyed || !component.IsActiveAndEnabled())
    {
        return;
    }
    component._started = true;
    component.Start();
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
        for (std::size_t i = 0; i < count && i < go->Components().size(); ++i)
        {
            Component* c = go->Components()[i].get();
            if (c->*has && c->_started && c->_enableCalled && !c->_destroyed)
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
                          if (c._awoken && !c._destroyed)
                          {
                              c.OnApplicationQuit();
                          }
                      });
    }
}

} // namespace engine
