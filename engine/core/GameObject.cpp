/*
 * Creates scene objects, attaches their components, switches them on and off, walks their
 * hierarchy and queues their destruction. Both Create functions end in Scene::CreateGameObject.
 * The Transform is installed by the constructor, while later components pass through Attach. Hooks
 * are left to Lifecycle, which SetActive and Attach call only when the scene is live and the
 * object is not released. Destroy only marks the object and hands it to the Runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine
{

GameObject::GameObject(std::string name, Scene& scene, std::unique_ptr<Transform> transform)
    : Object(std::move(name)), _scene(&scene), _transform(transform.get())
{
    // The transform has no hooks of its own; it counts as started from the beginning.
    transform->_gameObject = this;
    Lifecycle::StartTransform(*transform);
    transform->_hasUpdate = false;
    transform->_hasLateUpdate = false;
    ComponentIndex::Add(*transform);
    // _transform was taken before this move and stays valid, because moving the unique_ptr leaves
    // the Transform where it is.
    _components.push_back(std::move(transform));
}

// Defined here because the header only forward-declares Component, and destroying the unique_ptrs
// needs the complete type.
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent)
{
    return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject& GameObject::CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform)
{
    // A parent without a scene counts as no parent here; the active scene is then used, which
    // needs a current Runtime.
    Scene& scene = parent != nullptr && parent->GetGameObject().GetScene() != nullptr
                       ? *parent->GetGameObject().GetScene()
                       : Runtime::Current()->ActiveScene();
    return scene.CreateGameObject(std::move(name), parent, std::move(transform));
}

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* go = this; go != nullptr; go = go->ParentObject())
    {
        if (!go->_activeSelf)
        {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active)
{
    if (active == _activeSelf)
    {
        return;
    }
    // Read before the flag changes, so that the two states can be compared. Under an inactive
    // parent, SetActive(true) gives false before and false after: the flag is stored and no hook
    // runs.
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    bool live = _scene != nullptr && _scene->IsLive() && !_released;
    if (!live)
    {
        return;
    }
    if (!wasActive && ActiveInHierarchy())
    {
        Lifecycle::ActivateHierarchy(*this);
    }
    else if (wasActive && !active)
    {
        // Already inactive while OnDisable runs: the walk goes by which components heard OnEnable.
        Lifecycle::DeactivateHierarchy(*this);
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    ref._gameObject = this;
    ComponentIndex::Add(ref);
    _components.push_back(std::move(component));
    if ((ref._hasUpdate || ref._hasLateUpdate) && !_framed && _scene != nullptr)
    {
        _scene->AddFramed(*this);
    }
    // Waking comes last, so code run by Awake finds the component already owned, filed and linked
    // to its object.
    if (_scene != nullptr && _scene->IsLive() && !_released && ActiveInHierarchy())
    {
        Lifecycle::Wake(ref);
    }
    return ref;
}

const GameObject* GameObject::ParentObject() const
{
    Transform* parent = _transform->Parent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

bool GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const
{
    // Returns true although nothing was visited: false means that a visitor asked to stop, and
    // would end the caller's walk over the siblings too.
    if (!includeInactive && !ActiveInHierarchy())
    {
        return true;
    }
    if (!visit(*this))
    {
        return false;
    }
    for (int i = 0; i < _transform->ChildCount(); ++i)
    {
        const GameObject& child = _transform->GetChild(i)->GetGameObject();
        // The child's own flag is enough, since its ancestors were found active on the way down.
        if (!includeInactive && !child._activeSelf)
        {
            continue;
        }
        if (!child.VisitHierarchy(includeInactive, visit))
        {
            return false;
        }
    }
    return true;
}

void GameObject::Destroy(GameObject& object)
{
    if (object._destroyQueued)
    {
        return;
    }
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr || object._scene == nullptr || !object._scene->IsLive())
    {
        Log::Error("Destroy: '" + object.Name() + "' is not in a running scene");
        return;
    }
    // Set only once the request is accepted, so a refused call can be repeated later, while a
    // second accepted one is ignored.
    object._destroyQueued = true;
    runtime->QueueDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject& object)
{
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr || object._scene == nullptr)
    {
        return;
    }
    if (object._transform->Parent() != nullptr)
    {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + object.Name() + "' has a parent");
        return;
    }
    Scene& kept = runtime->DontDestroyOnLoadScene();
    if (object._scene != &kept)
    {
        object._scene->MoveHierarchyTo(object, kept);
    }
}

} // namespace engine
