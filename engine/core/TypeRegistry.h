#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine
{

class FieldReader;

/// Maps the objects of an original to their copies while an Instantiate runs, so that
/// references pointing inside the original can be redirected to the copy.
class CloneMap
{
public:
    void Add(const Object& original, Object& copy) { _map[&original] = &copy; }
    /// The copy of an object of the original, or the object itself when it lies outside.
    Object* Remap(Object* original) const
    {
        auto it = _map.find(original);
        return it == _map.end() ? original : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

/// One edit-time field of a type: how content sets it and how a copy takes it over.
struct FieldInfo
{
    std::string Name;
    /// What content must give, in words ("a number", "a list of asset paths").
    std::string Expected;
    std::function<void(const Object& from, Object& to, const CloneMap& map)> Copy;
    std::function<void(Object& target, const nlohmann::json& value, FieldReader& reader)> Read;
    /// The field's current value in plain JSON (see FieldValue).
    std::function<nlohmann::json(const Object& target)> Write;
    /// For a string naming a file under the content folder: what kind of file ("a PNG or JPEG
    /// picture"). Content that names a file that is not there is a content error. Empty for
    /// every other field.
    std::string NamesFile;
};

/// The kind of file a picture field names (FieldInfo::NamesFile), for content messages.
inline constexpr const char* PictureFile = "a PNG or JPEG picture";

/// A condition a data asset read from content must meet to be usable ("at least one level"),
/// checked once all its fields are read and reported at the field it names.
struct Requirement
{
    std::string Field;
    std::function<bool(const Object&)> Holds;
    std::string Expected;
};

/// What the runtime knows of a component or data-asset type: its name, how to make one,
/// its edit-time fields and the methods content may call by name.
struct TypeInfo
{
    std::string Name;
    bool IsComponent = false;
    bool IsAsset = false;
    std::function<std::unique_ptr<Object>()> Create;
    std::vector<FieldInfo> Fields;
    std::unordered_map<std::string, std::function<void(Object&)>> Methods;
    std::vector<Requirement> Requirements;

    /// A new object of this type as a T: null when the type has no factory or makes no T
    /// (the object made is then freed).
    template <class T> std::unique_ptr<T> CreateAs() const
    {
        if (!Create)
        {
            return nullptr;
        }
        std::unique_ptr<Object> made = Create();
        T* typed = dynamic_cast<T*>(made.get());
        if (typed == nullptr)
        {
            return nullptr;
        }
        made.release();
        return std::unique_ptr<T>(typed);
    }

    const FieldInfo* FindField(std::string_view name) const;
    const std::function<void(Object&)>* FindMethod(std::string_view name) const;
    /// Copies every described field from one object of this type to another.
    void CopyFields(const Object& from, Object& to, const CloneMap& map) const;
};

/// The process-wide registry of reflected types, filled at start-up by each layer's
/// registration function (see TypeBuilder). It describes the program, not a run, so it is not
/// part of a run's context: a type's description, once given, never changes, and a run only
/// ever sees types added.
class TypeRegistry
{
public:
    /// Registers the description of a type. A type already registered keeps the description it
    /// was first given (a layer's registration may run more than once).
    static void Register(std::type_index type, TypeInfo info);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Find(std::string_view name);
    /// The registered name of a type, or its compiler name when unregistered.
    static std::string NameOf(std::type_index type);
};

} // namespace engine
