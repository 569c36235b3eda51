/*
 * Creates the objects of a scene or template file from their JSON and fills in their component
 * fields in a second pass. Add works down the tree: it makes or copies an object, declares its id,
 * then handles its components and children, while Defer queues the field values it meets. Finish
 * reads that queue once all ids are known, so a field may refer to an object written further down
 * the file. Call Finish after the last Add, and keep the JSON document and the created objects
 * alive until then, because the queue holds pointers into both.
 */
#include "engine/content/HierarchyBuilder.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>

namespace engine
{
namespace
{
// A key missing from this list is rejected by Add, so a new object key has to be entered here as
// well as read.
constexpr std::array<std::string_view, 8> ObjectKeys = {"name",       "id",       "active",   "transform",
                                                        "components", "children", "template", "overrides"};
// These keys are used up in the first pass and skipped by Finish, so a component field with one of
// these names cannot be set from a component entry. Defer keeps a span over this array, which is
// why it must have static lifetime.
constexpr std::array<std::string_view, 3> ComponentKeys = {"type", "id", "enabled"};
constexpr std::array<std::string_view, 4> TransformKeys = {"type", "position", "rotation", "scale"};
constexpr std::array<std::string_view, 8> OverrideKeys = {"path",      "name",  "active",  "transform",
                                                          "component", "index", "enabled", "fields"};

/// Objects from the root down to `parent`, or 0 for a root object.
int LevelsTo(const Transform* parent)
{
    // For a parent that itself lies under one root object this gives 2.
    int levels = 0;
    for (; parent != nullptr; parent = parent->Parent())
    {
        ++levels;
    }
    return levels;
}

/// Levels of objects from `object` down to its deepest descendant, itself included.
int Height(const Transform& object)
{
    int below = 0;
    for (int i = 0; i < object.ChildCount(); ++i)
    {
        below = std::max(below, Height(*object.GetChild(i)));
    }
    // An object without children gives 1, one with a child and a grandchild gives 3.
    return below + 1;
}

std::string TooDeep()
{
    return "objects nested at most " + std::to_string(HierarchyBuilder::MaxDepth) + " deep, nested templates included";
}

bool HasOtherKeys(const nlohmann::json& object, std::span<const std::string_view> known)
{
    for (const auto& [key, value] : object.items())
    {
        if (std::find(known.begin(), known.end(), key) == known.end())
        {
            return true;
        }
    }
    return false;
}
} // namespace

HierarchyBuilder::HierarchyBuilder(ContentReader& reader, Scene& scene) : _reader(reader), _scene(scene) {}

GameObject& HierarchyBuilder::Add(const nlohmann::json& desc, Transform* parent)
{
    _reader.ExpectObject(desc, "an object {\"name\": ..., \"components\": [...], \"children\": [...]}");
    _reader.CheckKeys(desc, ObjectKeys, "an object");
    // The new object would be one level below parent. With a limit of 64, a parent at level 63
    // still takes a child, while one at level 64 does not.
    if (LevelsTo(parent) >= MaxDepth)
    {
        _reader.Fail(TooDeep());
    }
    const bool instance = desc.contains("template");
    if (!instance && desc.contains("overrides"))
    {
        _reader.At("overrides", [&] { _reader.Fail("\"overrides\" only beside \"template\" (a nested template)"); });
    }
    // For a nested template this also applies the overrides, before the components and children
    // written beside it are added below. Override paths and component indexes therefore see just
    // what the template brought.
    GameObject& object = instance ? AddInstance(desc, parent) : AddPlain(desc, parent);
    if (auto id = desc.find("id"); id != desc.end())
    {
        // DeclareId adds the "id" segment itself, so it is called without At.
        _reader.DeclareId(*id, object);
    }
    // The fallback is the present state, so a nested template that is inactive stays so unless the
    // file says otherwise.
    object.SetActive(_reader.Value<bool>(desc, "active", object.ActiveSelf()));
    if (auto components = desc.find("components"); components != desc.end())
    {
        // Applies to nested templates too: the listed components join those copied from the
        // template, and the children below join the copied ones.
        _reader.At("components", [&] { AddComponents(object, *components); });
    }
    if (auto children = desc.find("children"); children != desc.end())
    {
        _reader.At("children",
                   [&]
                   {
                       _reader.ExpectArray(*children, "an array of objects");
                       for (std::size_t i = 0; i < children->size(); ++i)
                       {
                           // Each child passes the depth check again, with this object counted
                           // among its ancestors.
                           _reader.At(std::to_string(i), [&] { Add((*children)[i], &object.GetTransform()); });
                       }
                   });
    }
    return object;
}

GameObject& HierarchyBuilder::AddPlain(const nlohmann::json& desc, Transform* parent)
{
    auto transformDesc = desc.find("transform");
    std::unique_ptr<Transform> transform;
    if (transformDesc != desc.end())
    {
        // The transform object is made first because its type is fixed when it is handed to
        // CreateGameObject; its values follow once the object exists.
        transform = _reader.At("transform", [&] { return MakeTransform(*transformDesc); });
    }
    GameObject& object =
        _scene.CreateGameObject(_reader.Value<std::string>(desc, "name", "GameObject"), parent, std::move(transform));
    if (transformDesc != desc.end())
    {
        // Here "type" is allowed, since MakeTransform has just acted on it.
        _reader.At("transform", [&] { ApplyTransform(object.GetTransform(), *transformDesc, true); });
    }
    return object;
}

GameObject& HierarchyBuilder::AddInstance(const nlohmann::json& desc, Transform* parent)
{
    const std::string path = _reader.Value<std::string>(desc, "template", {});
    Template& nested =
        _reader.At("template", [&]() -> Template& { return _reader.Database().TemplateFor(path, _reader, true); });
    // Height counts the template's root, so the sum is the level of its deepest object. A parent
    // at level 62 takes a template of height 2 (64) but not one of height 3 (65). Testing before
    // Instantiate means that nothing is copied for a template that does not fit.
    if (LevelsTo(parent) + Height(nested.Root().GetTransform()) > MaxDepth)
    {
        _reader.At("template", [&] { _reader.Fail(TooDeep() + "; '" + path + "' is too deep to go here"); });
    }
    InstantiateOptions options;
    options.Parent = parent;
    options.TargetScene = &_scene;
    GameObject& object = Instantiate(nested, options);
    // Falls back to the name of the template's root and not to that of the copy, so the result
    // does not depend on how Instantiate names copies.
    object.SetName(_reader.Value<std::string>(desc, "name", nested.Root().Name()));
    if (auto transformDesc = desc.find("transform"); transformDesc != desc.end())
    {
        // Sets the parts that are given; the rest keeps the template's values.
        _reader.At("transform", [&] { ApplyTransform(object.GetTransform(), *transformDesc, false); });
    }
    if (auto overrides = desc.find("overrides"); overrides != desc.end())
    {
        // Runs after "name" and "transform", so an override with an empty path, which means the
        // root, has the last word on both.
        _reader.At("overrides", [&] { ApplyOverrides(object, *overrides); });
    }
    return object;
}

void HierarchyBuilder::AddComponents(GameObject& object, const nlohmann::json& list)
{
    _reader.ExpectArray(list, "an array of components [{\"type\": \"Name\", ...}]");
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        _reader.At(std::to_string(i),
                   [&]
                   {
                       const nlohmann::json& entry = list[i];
                       _reader.ExpectObject(entry, "a component {\"type\": \"Name\", field: value, ...}");
                       if (!entry.contains("type"))
                       {
                           _reader.Fail("a component with a \"type\"");
                       }
                       const std::string name = _reader.Value<std::string>(entry, "type", {});
                       // May be null; the test waits until the path includes "type", so that the
                       // error points there.
                       const TypeInfo* type = TypeRegistry::Find(name);
                       std::unique_ptr<Component> component = _reader.At(
                           "type",
                           [&]
                           {
                               if (type == nullptr)
                               {
                                   _reader.Fail("a registered component type; '" + name + "' is not registered");
                               }
                               // Types that are not components are never created, and null then
                               // leads to the error below.
                               std::unique_ptr<Component> made =
                                   type->IsComponent ? type->CreateAs<Component>() : nullptr;
                               if (!made)
                               {
                                   _reader.Fail("a component type that can be created; '" + name + "' is " +
                                                (type->IsAsset ? "a data asset type" : "not one"));
                               }
                               // An object gets its transform when it is created, so a second one
                               // must not come in through the component list.
                               if (dynamic_cast<Transform*>(made.get()) != nullptr)
                               {
                                   _reader.Fail("a component other than a transform; set the transform with "
                                                "\"transform\": {\"type\": \"" +
                                                name + "\", ...}");
                               }
                               return made;
                           });
                       component->SetEnabled(_reader.Value<bool>(entry, "enabled", true));
                       // Ownership passes to the object here; the id and the queued fields use the
                       // reference that comes back.
                       Component& added = object.AddComponent(std::move(component));
                       if (auto id = entry.find("id"); id != entry.end())
                       {
                           _reader.DeclareId(*id, added);
                       }
                       // The fields wait for Finish, as they may hold references to ids not
                       // declared yet.
                       Defer(added, *type, entry, ComponentKeys);
                   });
    }
}

std::unique_ptr<Transform> HierarchyBuilder::MakeTransform(const nlohmann::json& desc)
{
    if (!desc.is_object() || !desc.contains("type"))
    {
        // A value that is not an object also ends up here and is rejected later by ExpectObject in
        // ApplyTransform.
        return nullptr; // a plain transform; ApplyTransform checks the rest
    }
    const std::string name = _reader.Value<std::string>(desc, "type", {});
    return _reader.At("type",
                      [&]
                      {
                          const TypeInfo* type = TypeRegistry::Find(name);
                          // An unknown name and a type that yields no Transform both leave null
                          // and share one error.
                          std::unique_ptr<Transform> made = type != nullptr ? type->CreateAs<Transform>() : nullptr;
                          if (!made)
                          {
                              _reader.Fail("a registered transform type (Transform or one derived from it); '" + name +
                                           "' is not one");
                          }
                          return made;
                      });
}

void HierarchyBuilder::ApplyTransform(Transform& transform, const nlohmann::json& desc, bool typeAllowed)
{
    _reader.ExpectObject(desc, "a transform {\"position\": [x, y], \"rotation\": degrees, \"scale\": s}");
    if (!typeAllowed && desc.contains("type"))
    {
        _reader.At("type", [&] { _reader.Fail("no \"type\": a nested template keeps its template's transform type"); });
    }
    // Each part is set only when present, so a nested template's transform keeps what the file
    // leaves out.
    if (desc.contains("position"))
    {
        transform.SetLocalPosition(_reader.Value<Vector3>(desc, "position", {}));
    }
    if (auto rotation = desc.find("rotation"); rotation != desc.end())
    {
        // A single number turns about z, the axis of the game plane.
        transform.SetLocalEulerAngles(rotation->is_number() ? Vector3{0.0f, 0.0f, rotation->get<float>()}
                                                            : _reader.Value<Vector3>(desc, "rotation", {}));
    }
    if (auto scale = desc.find("scale"); scale != desc.end())
    {
        Vector3 s;
        if (scale->is_number())
        {
            // One number scales all axes alike: 2 becomes (2, 2, 2).
            s = Vector3{scale->get<float>(), scale->get<float>(), scale->get<float>()};
        }
        else if (scale->is_array() && scale->size() == 2)
        {
            // Two numbers scale in the plane and leave z at 1: [2, 3] becomes (2, 3, 1). Any other
            // form is left to the Vector3 codec.
            Vector2 flat = _reader.Value<Vector2>(desc, "scale", {});
            s = Vector3{flat.x, flat.y, 1.0f};
        }
        else
        {
            s = _reader.Value<Vector3>(desc, "scale", {});
        }
        transform.SetLocalScale(s);
    }
    // Position, rotation and scale are set at once; keys beyond these belong to a derived
    // transform and are queued like component fields.
    if (HasOtherKeys(desc, TransformKeys))
    {
        const TypeInfo* type = TypeRegistry::Find(typeid(transform));
        if (type == nullptr)
        {
            // HasOtherKeys has found a key outside TransformKeys, so this call must fail and
            // throw. The dereference below is thus reached only with a registered type.
            _reader.CheckKeys(desc, TransformKeys, "a transform");
        }
        Defer(transform, *type, desc, TransformKeys);
    }
}

void HierarchyBuilder::ApplyOverrides(GameObject& root, const nlohmann::json& list)
{
    _reader.ExpectArray(list, "an array of overrides [{\"path\": \"Child/Sub\", ...}]");
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        // Entries take effect in list order. A new name applies at once, so later paths through a
        // renamed child have to use that new name.
        _reader.At(std::to_string(i), [&] { ApplyOverride(root, list[i]); });
    }
}

void HierarchyBuilder::ApplyOverride(GameObject& root, const nlohmann::json& entry)
{
    _reader.ExpectObject(entry, "an override {\"path\": \"Child/Sub\", \"component\": \"Type\", \"fields\": {...}}");
    _reader.CheckKeys(entry, OverrideKeys, "an override");
    const std::string path = _reader.Value<std::string>(entry, "path", {});
    // Without "path" the string is empty and Descendant returns root itself.
    GameObject& target = _reader.At("path", [&]() -> GameObject& { return _reader.Descendant(root, path); });
    // This and "active" fall back to the current value, so an entry changes just what it names.
    target.SetName(_reader.Value<std::string>(entry, "name", target.Name()));
    target.SetActive(_reader.Value<bool>(entry, "active", target.ActiveSelf()));
    if (auto transformDesc = entry.find("transform"); transformDesc != entry.end())
    {
        _reader.At("transform", [&] { ApplyTransform(target.GetTransform(), *transformDesc, false); });
    }
    if (!entry.contains("component"))
    {
        // These keys mean nothing without a component, so they fail here instead of being ignored.
        for (const char* key : {"index", "enabled", "fields"})
        {
            if (entry.contains(key))
            {
                _reader.At(key, [&] { _reader.Fail("a \"component\" beside it, naming the component to change"); });
            }
        }
        return;
    }
    const std::string typeName = _reader.Value<std::string>(entry, "component", {});
    const int index = _reader.Value<int>(entry, "index", 0);
    const std::vector<Component*> matches = ContentReader::ComponentsOfType(target, typeName);
    const int seen = static_cast<int>(matches.size());
    // With two matches, indexes 0 and 1 pass and 2 fails with "only 2". No match at all fails for
    // every index, the default 0 included.
    if (index < 0 || index >= seen)
    {
        _reader.At("component",
                   [&]
                   {
                       _reader.Fail("a component of '" + target.Name() + "'; it has " +
                                    (seen == 0 ? "no " + typeName
                                               : "only " + std::to_string(seen) + " " + typeName +
                                                     " (\"index\" counts from 0)"));
                   });
    }
    Component& found = *matches[static_cast<std::size_t>(index)];
    // Registered: ComponentsOfType only matches components of a registered type.
    const TypeInfo& type = *TypeRegistry::Find(typeid(found));
    // Takes effect now, while the field values below wait for Finish.
    found.SetEnabled(_reader.Value<bool>(entry, "enabled", found.Enabled()));
    if (auto fields = entry.find("fields"); fields != entry.end())
    {
        _reader.At("fields",
                   [&]
                   {
                       _reader.ExpectObject(*fields, "an object of field values {\"_field\": value}");
                       // Nothing is reserved, because "fields" holds field names alone. If two
                       // overrides set the same field, the later one is read last and stays.
                       Defer(found, type, *fields, {});
                   });
    }
}

void HierarchyBuilder::Defer(Object& target, const TypeInfo& type, const nlohmann::json& desc,
                             std::span<const std::string_view> reserved)
{
    // The path is copied since the reader will have moved on by the time of Finish. Target, type,
    // JSON and reserved keys are held by pointer or span and are not kept alive by the entry.
    _pending.push_back({&target, &type, &desc, _reader.PathSegments(), reserved});
}

void HierarchyBuilder::Finish()
{
    for (const PendingFields& pending : _pending)
    {
        // Puts back the path where the values were found, so an error in this pass names the same
        // place as one in the first. Nothing called from this loop may add to _pending, as growing
        // the vector would invalidate the iteration.
        _reader.SetPath(pending.Path);
        _reader.ReadFields(*pending.Target, *pending.Type, *pending.Desc, pending.Reserved);
    }
    _pending.clear();
    // Leaves the reader at the top of the file, so later errors do not carry the path of the last
    // entry.
    _reader.SetPath({});
}

} // namespace engine
