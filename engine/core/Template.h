#pragma once

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector3.h"

#include <optional>

namespace engine
{

class GameObject;
class Transform;

/// A template (prefab): a hierarchy of objects kept outside every running scene. Its
/// objects never run lifecycle hooks; Instantiate makes live copies of them.
class Template : public Object
{
public:
    explicit Template(std::string name);

    /// The template's store of objects; its first root is the template's root.
    Scene& Store() { return _store; }
    GameObject& Root() const;
    bool HasRoot() const { return !_store.RootGameObjects().empty(); }

private:
    Scene _store;
};

/// Where a copy goes: under a parent (local placement kept) or as a root, optionally at a
/// given world position and rotation.
struct InstantiateOptions
{
    Transform* Parent = nullptr;
    std::optional<Vector3> Position;
    std::optional<Quaternion> Rotation;
    /// The scene of a root copy (no parent); null means the active scene. Content loading
    /// uses it to build nested templates into a scene or template store that is not active.
    Scene* TargetScene = nullptr;
};

/// Copies an object and its descendants into the parent's scene (or the active scene).
/// Described fields are copied and references that point inside the original are redirected
/// to the copy. The copy's Awake and OnEnable run inside this call.
GameObject& Instantiate(const GameObject& original, const InstantiateOptions& options = {});
GameObject& Instantiate(const Template& original, const InstantiateOptions& options = {});

/// Copies the object of a component and returns the copy's counterpart of that component.
template <class T> T& Instantiate(const T& component, const InstantiateOptions& options = {});

namespace detail
{
Object& InstantiateCounterpart(const Object& componentOrObject, const GameObject& root,
                               const InstantiateOptions& options);
}

template <class T> T& Instantiate(const T& component, const InstantiateOptions& options)
{
    return static_cast<T&>(detail::InstantiateCounterpart(component, component.GetGameObject(), options));
}

} // namespace engine
