#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{

class Component;
class Transform;
class Scene;
class CloneMap; // TypeRegistry.h
class GameObject;
struct InstantiateOptions;
struct CopyPair;
template <class T> T* ComponentCast(Component* component); // Component.h

/// Makes the copies for Instantiate (see Template.h).
class Cloner
{
public:
    static GameObject& Copy(const GameObject& original, const InstantiateOptions& options, CloneMap& map);

private:
    static std::unique_ptr<Transform> CopyTransform(const Transform& original);
    static GameObject& CopyTree(const GameObject& original, Scene& scene, Transform* parent, CloneMap& map,
                                std::vector<CopyPair>& pairs);
};

/// A scene object: a name, an active flag, a Transform and the components it owns.
/// GameObjects belong to their Scene; everyone else holds a Ref.
class GameObject : public Object
{
public:
    /// Creates an object in the active scene, or in the parent's scene when a parent is given.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// The same with a Transform of a derived type (for example a UI rectangle).
    template <class TTransform> static GameObject& CreateWith(std::string name, Transform* parent = nullptr)
    {
        return CreateWithTransform(std::move(name), parent, std::make_unique<TTransform>());
    }
    static GameObject& CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

    ~GameObject() override;

    Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    /// Sets the active flag; runs OnEnable / OnDisable down the hierarchy for every object
    /// whose active-in-hierarchy state changes. Deactivating stops the routines of its components.
    void SetActive(bool active);
    /// True from the Destroy call on (the object still exists until the end of the frame).
    bool IsDestroying() const { return _destroyQueued; }

    /// Adds a component; when the object is active in a running scene, its Awake and
    /// OnEnable run inside this call.
    template <class T, class... A> T& AddComponent(A&&... args)
    {
        auto component = T::template Make<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// Adds an already made component (used by content loading and copying).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T> T* GetComponent() const
    {
        for (const auto& c : _components)
        {
            if (auto* t = ComponentCast<T>(c.get()))
            {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : _components)
        {
            if (auto* t = ComponentCast<T>(c.get()))
            {
                out.push_back(t);
            }
        }
    }
    /// Searches this object and then its descendants depth first; inactive objects are
    /// skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitHierarchy(includeInactive,
                       [&found](const GameObject& go)
                       {
                           found = go.GetComponent<T>();
                           return found == nullptr;
                       });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        VisitHierarchy(includeInactive,
                       [&out](const GameObject& go)
                       {
                           go.GetComponents(out);
                           return true;
                       });
        return out;
    }
    /// Searches this object and then its ancestors.
    template <class T> T* GetComponentInParent() const
    {
        for (const GameObject* go = this; go != nullptr; go = go->ParentObject())
        {
            if (auto* t = go->GetComponent<T>())
            {
                return t;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// Destroys the object, its components and its children at the end of the frame:
    /// OnDisable first, then OnDestroy; from then on every Ref to them is null.
    static void Destroy(GameObject& object);
    /// Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject& object);

private:
    friend class Scene;
    friend class Runtime;
    friend class Lifecycle;
    friend class Transform;
    friend class Cloner;

    GameObject(std::string name, Scene& scene, std::unique_ptr<Transform> transform);
    Component& Attach(std::unique_ptr<Component> component);
    const GameObject* ParentObject() const;
    /// Calls visit(object) for this object and its descendants, depth first, until it returns false.
    bool VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    Scene* _scene;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _destroyQueued = false;
    bool _released = false;        // its destruction ran; freed by the scene at the end of the frame
    bool _framed = false;          // in its scene's list of objects with Update or LateUpdate
    std::uint64_t _sceneOrder = 0; // grows with each arrival in a scene: its place in the scene's order
};

} // namespace engine
