/*
 * Makes copies of object hierarchies in two passes. CopyTree first builds the whole tree,
 * inactive, and records each original with its counterpart in a CloneMap; Copy then fills in the
 * described fields, using the complete map to redirect references. Name, placement and the root's
 * active flag follow, and only then may the copy wake. The Instantiate functions differ in what
 * they accept and return, but all end in Cloner::Copy.
 */
#include "engine/core/Template.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <typeinfo>

namespace engine
{

// The store has no place in the build list (-1) and is not live, so a copy built into it is not
// activated by Copy.
Template::Template(std::string name) : Object(name), _store(std::move(name), -1, false) {}

GameObject& Template::Root() const
{
    // Needs at least one root in the store; HasRoot tells whether there is one.
    return *_store.RootGameObjects().front();
}

// One original and its copy, kept from the first pass for the second. Type is null for an
// unregistered transform, whose fields are then skipped.
struct CopyPair
{
    const Component* From;
    Component* To;
    const TypeInfo* Type;
};

std::unique_ptr<Transform> Cloner::CopyTransform(const Transform& original)
{
    std::unique_ptr<Transform> copy;
    // A plain Transform needs no registry entry; only derived types are looked up.
    if (typeid(original) != typeid(Transform))
    {
        const TypeInfo* type = TypeRegistry::Find(typeid(original));
        if (type != nullptr)
        {
            copy = type->CreateAs<Transform>();
        }
        if (!copy)
        {
            Log::Error("Instantiate: transform type '" + TypeRegistry::NameOf(typeid(original)) +
                       "' is not registered; the copy gets a plain transform");
        }
    }
    if (!copy)
    {
        copy = std::make_unique<Transform>();
    }
    // Placement is copied here and not by the field pass, so even a fallback plain transform
    // stands in the right place.
    copy->CopyPlacementFrom(original);
    return copy;
}

GameObject& Cloner::CopyTree(const GameObject& original, Scene& scene, Transform* parent, CloneMap& map,
                             std::vector<CopyPair>& pairs)
{
    GameObject& copy = scene.CreateGameObject(original.Name(), parent, CopyTransform(original.GetTransform()));
    // Inactive while it is built: no component may wake before every field of the copy is in place.
    // Copy gives each object its original's flag once the whole tree stands under an inactive root.
    copy._activeSelf = false;
    map.Add(original, copy);
    map.Add(original.GetTransform(), copy.GetTransform());
    const Transform& originalTransform = original.GetTransform();
    pairs.push_back({&original.GetTransform(), &copy.GetTransform(), TypeRegistry::Find(typeid(originalTransform))});
    for (const auto& component : original.Components())
    {
        // The transform is among the components but was already made with the object.
        if (component.get() == &original.GetTransform())
        {
            continue;
        }
        const Component& originalComponent = *component;
        const TypeInfo* type = TypeRegistry::Find(typeid(originalComponent));
        std::unique_ptr<Component> made = type != nullptr ? type->CreateAs<Component>() : nullptr;
        if (!made)
        {
            Log::Error("Instantiate: component type '" + TypeRegistry::NameOf(typeid(originalComponent)) + "' on '" +
                       original.Name() + "' is not registered as a creatable component; the copy goes without it");
            // Neither mapped nor paired, so the field pass never sees the component that was left
            // out.
            continue;
        }
        // Set before the component joins the object, so it is never attached with the wrong flag.
        made->SetEnabled(component->Enabled());
        Component& added = copy.AddComponent(std::move(made));
        map.Add(*component, added);
        pairs.push_back({component.get(), &added, type});
    }
    const Transform& t = original.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
    {
        GameObject& child = CopyTree(t.GetChild(i)->GetGameObject(), scene, &copy.GetTransform(), map, pairs);
        // The child may get its flag already: the root above it is still inactive, so nothing
        // becomes active in the hierarchy.
        child._activeSelf = t.GetChild(i)->GetGameObject().ActiveSelf();
    }
    return copy;
}

GameObject& Cloner::Copy(const GameObject& original, const InstantiateOptions& options, CloneMap& map)
{
    // The parent's scene comes first, then the requested scene, then the active one. A runtime is
    // needed only in the last case.
    Scene& scene = options.Parent != nullptr && options.Parent->GetGameObject().GetScene() != nullptr
                       ? *options.Parent->GetGameObject().GetScene()
                   : options.TargetScene != nullptr ? *options.TargetScene
                                                    : Runtime::Current()->ActiveScene();
    std::vector<CopyPair> pairs;
    // CopyTree leaves the root inactive, so that no hook runs before every field is in place.
    GameObject& root = CopyTree(original, scene, options.Parent, map, pairs);
    // Runs after the whole tree exists, because a field of the first object may refer to the last
    // one.
    for (auto& pair : pairs)
    {
        if (pair.Type != nullptr)
        {
            pair.Type->CopyFields(*pair.From, *pair.To, map);
        }
    }
    root.SetName(original.Name() + "(Clone)");
    // World values, set after the copy is linked to its parent so that they are converted into its
    // local space. Without them the original's local placement stays.
    if (options.Position)
    {
        root.GetTransform().SetPosition(*options.Position);
    }
    if (options.Rotation)
    {
        root.GetTransform().SetRotation(*options.Rotation);
    }
    root._activeSelf = original.ActiveSelf();
    // In a scene that is not live, or under an inactive parent, the copy is left without
    // activation here.
    if (scene.IsLive() && root.ActiveInHierarchy())
    {
        Lifecycle::ActivateHierarchy(root);
    }
    return root;
}

GameObject& Instantiate(const GameObject& original, const InstantiateOptions& options)
{
    CloneMap map;
    return Cloner::Copy(original, options, map);
}

GameObject& Instantiate(const Template& original, const InstantiateOptions& options)
{
    return Instantiate(original.Root(), options);
}

namespace detail
{
// Copies the whole tree of root, then looks up the copy of the one object asked for. That object
// must belong to the tree and have been copied, since the result is dereferenced.
Object& InstantiateCounterpart(const Object& componentOrObject, const GameObject& root,
                               const InstantiateOptions& options)
{
    CloneMap map;
    Cloner::Copy(root, options, map);
    return *map.Remap(const_cast<Object*>(&componentOrObject));
}
} // namespace detail

} // namespace engine
