/*
 * Reads the values of one parsed JSON file into objects and stops at the first bad value with an
 * error that names the file and the JSON path. The path is a stack of segments kept in step with
 * the value being read, so a check has to run inside At for its error to point at the right key. A
 * reference goes through ById or the database, and FitToType then picks the object or component
 * the field asks for. ById searches just the ids declared so far, so DeclareId must have run for
 * an id before a reference to it is resolved.
 */
#include "engine/content/ContentReader.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <typeindex>

namespace engine
{
namespace
{
constexpr std::array<std::string_view, 3> ReferenceKeys = {"ref", "path", "component"};

std::string FieldNames(const TypeInfo& type)
{
    return type.Fields.empty() ? "it has no fields" : "its fields: " + detail::JoinNames(type.Fields, &FieldInfo::Name);
}

// A reference may stand on a component or on an object; both lead to the game object here. The
// reference form of dynamic_cast throws std::bad_cast for any other Object.
GameObject& ObjectOf(Object& object)
{
    if (auto* component = dynamic_cast<Component*>(&object))
    {
        return component->GetGameObject();
    }
    return dynamic_cast<GameObject&>(object);
}
} // namespace

ContentReader::ContentReader(ContentDatabase& database, std::string file, bool allowIds)
    : _database(database), _file(std::move(file)), _allowIds(allowIds)
{
}

void ContentReader::Fail(const std::string& expected)
{
    // The note counts only at the path where it was taken, so what one reference resolved to
    // cannot slip into the error of another field.
    if (!_note.empty() && _notedAt == _path)
    {
        throw ContentError(_file, Path(), expected + "; " + _note);
    }
    // Path() is evaluated before the throw unwinds the guards of At, so the message still has
    // every segment.
    throw ContentError(_file, Path(), expected);
}

std::string ContentReader::Path() const
{
    std::string path;
    for (const std::string& segment : _path)
    {
        ContentError::AppendPointerSegment(path, segment);
    }
    return path;
}

void ContentReader::Note(std::string note)
{
    _note = std::move(note);
    // A copy, because _path keeps changing as reading goes on.
    _notedAt = _path;
}

Object* ContentReader::ResolveReference(const nlohmann::json& value, const std::type_info& type)
{
    if (value.is_string())
    {
        const std::string path = value.get<std::string>();
        Template& found = _database.TemplateFor(path, *this, false);
        // A template has no root while it is still being built, for example when its own file
        // refers to it, so there is no object to point to yet.
        if (!found.HasRoot())
        {
            Fail("a template that is complete; '" + path + "' is the template being built here");
        }
        return FitToType(&found.Root(), type, "the root of '" + path + "'");
    }
    if (value.is_object() && value.contains("ref"))
    {
        Object* found = ById(value); // checks that "ref" is a string
        std::string label = "'";
        label += value["ref"].get<std::string>();
        label += "'";
        return FitToType(found, type, label);
    }
    Fail("a reference {\"ref\": \"id\"} to an object of this file, or a template path");
}

Object* ContentReader::ById(const nlohmann::json& value)
{
    // Checked first, so a misspelt "path" or "component" fails instead of quietly yielding the
    // object with the id.
    CheckKeys(value, ReferenceKeys, "a reference");
    if (!_allowIds)
    {
        Fail("no {\"ref\"} in an asset file: assets refer to other assets and templates by path");
    }
    const std::string id = Value<std::string>(value, "ref", {});
    auto it = _ids.find(id);
    if (it == _ids.end())
    {
        At("ref", [&] { Fail("an id declared in this file; nothing has the id '" + id + "'"); });
    }
    Object* found = it->second;
    if (value.contains("path"))
    {
        const std::string path = Value<std::string>(value, "path", {});
        // The path is walked before "component" is looked at, so the component is sought on the
        // descendant. When the id names a component, the walk starts at its owner.
        found = &At("path", [&]() -> GameObject& { return Descendant(ObjectOf(*found), path); });
    }
    if (value.contains("component"))
    {
        const std::string typeName = Value<std::string>(value, "component", {});
        GameObject& object = ObjectOf(*found);
        std::vector<Component*> matches = ComponentsOfType(object, typeName);
        if (matches.empty())
        {
            At("component", [&] { Fail("a component of '" + object.Name() + "'; it has no " + typeName); });
        }
        // With several components of the type the first one wins; another one can be reached by
        // giving it an id of its own.
        found = matches.front();
    }
    return found;
}

Object* ContentReader::FitToType(Object* found, const std::type_info& type, const std::string& label)
{
    const std::type_index want(type);
    if (want == typeid(GameObject) || want == typeid(Object))
    {
        // A field for a plain object accepts a component's id too and receives the component's
        // owner.
        return dynamic_cast<Component*>(found) != nullptr ? &ObjectOf(*found) : found;
    }
    if (auto* object = dynamic_cast<GameObject*>(found))
    {
        if (want == typeid(Transform))
        {
            return &object->GetTransform();
        }
        for (const auto& component : object->Components())
        {
            const Component& candidate = *component;
            // Compares the dynamic type exactly: a component derived from the wanted type does not
            // match.
            if (std::type_index(typeid(candidate)) == want)
            {
                return component.get();
            }
        }
        Fail("a reference to a " + TypeRegistry::NameOf(want) + "; " + label +
             " has no component of exactly that type (give the component an \"id\", or add \"component\": "
             "\"TypeName\")");
    }
    // A component is returned even when its type differs from the wanted one. The note lets a
    // later failure at this path say what was found.
    Note(label + " is a " + TypeRegistry::NameOf(typeid(*found)));
    return found;
}

Asset* ContentReader::ResolveAsset(const std::string& path, const std::type_info&)
{
    Asset& asset = _database.AssetFor(path, *this);
    // The wanted type is not checked here; the note tells what the file holds if the caller
    // rejects it.
    Note("'" + path + "' holds a " + TypeRegistry::NameOf(typeid(asset)));
    return &asset;
}

Template* ContentReader::ResolveTemplate(const std::string& path)
{
    // Unlike ResolveReference this does not ask for a root, as the template itself is wanted and
    // not an object in it.
    return &_database.TemplateFor(path, *this, false);
}

void ContentReader::DeclareId(const nlohmann::json& id, Object& object)
{
    At("id",
       [&]
       {
           std::string name;
           FieldCodec<std::string>::Read(id, name, *this);
           if (name.empty())
           {
               Fail("a non-empty id");
           }
           // emplace leaves an existing entry alone and reports false, which is how a duplicate
           // shows. The table holds plain pointers, so the objects must outlive their use through
           // it.
           if (!_ids.emplace(name, &object).second)
           {
               Fail("an id used once in this file; '" + name + "' is already declared");
           }
       });
}

std::vector<Component*> ContentReader::ComponentsOfType(const GameObject& object, std::string_view typeName)
{
    std::vector<Component*> matches;
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    if (wanted == nullptr)
    {
        // An unregistered name gives an empty list, not an error; callers word the failure
        // themselves.
        return matches;
    }
    for (const auto& component : object.Components())
    {
        const Component& candidate = *component;
        // One TypeInfo stands for one registered type, so comparing pointers is enough. An
        // unregistered component gives null, which never equals wanted.
        if (TypeRegistry::Find(typeid(candidate)) == wanted)
        {
            matches.push_back(component.get());
        }
    }
    return matches;
}

GameObject& ContentReader::Descendant(GameObject& from, std::string_view path)
{
    Transform* at = &from.GetTransform();
    while (!path.empty())
    {
        // Without a slash find gives npos, and substr then takes the whole rest.
        std::string_view name = path.substr(0, path.find('/'));
        Transform* child = at->Find(name);
        if (child == nullptr)
        {
            Fail("a path of child names below '" + from.Name() + "'; '" + at->GetGameObject().Name() +
                 "' has no child '" + std::string(name) + "'");
        }
        at = child;
        // Steps past the name and its slash: "Body/Head" gives "Body", then the rest from position
        // 5, "Head". There the name is as long as the path, so the rest becomes empty and the loop
        // ends.
        path = name.size() < path.size() ? path.substr(name.size() + 1) : std::string_view{};
    }
    return at->GetGameObject();
}

void ContentReader::ExpectObject(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_object())
    {
        Fail(std::string(what));
    }
}

void ContentReader::ExpectArray(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_array())
    {
        Fail(std::string(what));
    }
}

void ContentReader::CheckKeys(const nlohmann::json& object, std::span<const std::string_view> allowed,
                              std::string_view what)
{
    // nlohmann::json keeps keys sorted by default, so the key reported is the first in that order,
    // not the first written in the file.
    for (const auto& [key, value] : object.items())
    {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        {
            At(key, [&] { Fail("one of the keys of " + std::string(what) + ": " + detail::JoinNames(allowed)); });
        }
    }
}

void ContentReader::ReadFields(Object& target, const TypeInfo& type, const nlohmann::json& desc,
                               std::span<const std::string_view> reserved)
{
    for (const auto& [key, value] : desc.items())
    {
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end())
        {
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        At(key,
           [&, &fieldValue = value]
           {
               // Tested inside At so that the error path ends in the unknown key.
               if (field == nullptr)
               {
                   Fail("a field of " + type.Name + " (" + FieldNames(type) + ")");
               }
               field->Read(target, fieldValue, *this);
               // The field is already set at this point; this adds the check that the file it
               // names exists.
               if (!field->NamesFile.empty() && fieldValue.is_string())
               {
                   RequireFile(fieldValue.get<std::string>(), field->NamesFile);
               }
           });
    }
}

void ContentReader::RequireFile(const std::string& path, const std::string& what)
{
    if (path.empty())
    {
        return; // no file named
    }
    std::optional<std::string> normal = ContentPath::Normalize(path);
    if (!normal)
    {
        Fail(what + " by a path relative to the content folder and inside it; '" + path + "' is not one");
    }
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be examined counts as a
    // missing file.
    if (!std::filesystem::is_regular_file(_database.Root() / *normal, error))
    {
        Fail(what + " at '" + path + "' under the content folder; there is no such file");
    }
}

void ContentReader::CheckRequirements(const Object& target, const TypeInfo& type)
{
    for (const Requirement& requirement : type.Requirements)
    {
        // Judges the object as it is now, so the fields it depends on must have been read before.
        if (!requirement.Holds(target))
        {
            At(requirement.Field, [&] { Fail(requirement.Expected); });
        }
    }
}

} // namespace engine
