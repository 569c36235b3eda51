#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldReader.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

class ContentDatabase;
class GameObject;

/// Reads one content file: keeps the JSON path of the value being read so that every
/// error names the file and the path, holds the file's table of ids for references, and
/// resolves asset and template paths through the database.
///
/// References inside a file are written {"ref": "id"}, optionally with "path": "Child/Sub"
/// (a descendant of the object with that id) and "component": "TypeName" (a component of
/// that object). A reference field may also take a template path: the template's root
/// object (or the root's component of the field's type).
class ContentReader : public FieldReader
{
public:
    /// allowIds: scene and template files declare ids; asset files do not.
    ContentReader(ContentDatabase& database, std::string file, bool allowIds);

    const std::string& File() const { return _file; }
    ContentDatabase& Database() const { return _database; }

    [[noreturn]] void Fail(const std::string& expected) final;
    void PushPath(const std::string& segment) override { _path.push_back(segment); }
    void PopPath() override { _path.pop_back(); }
    const std::vector<std::string>& PathSegments() const { return _path; }
    void SetPath(std::vector<std::string> segments) { _path = std::move(segments); }
    /// The current JSON pointer ("/objects/0/name").
    std::string Path() const;

    Object* ResolveReference(const nlohmann::json& value, const std::type_info& type) override;
    Asset* ResolveAsset(const std::string& path, const std::type_info& type) override;
    Template* ResolveTemplate(const std::string& path) override;

    /// Makes an object or component known under an id of this file; an id given twice fails.
    void DeclareId(const nlohmann::json& id, Object& object);

    /// The descendant of `from` at a path of child names ("Body/Head"; empty: `from` itself);
    /// fails at the current path when a name is missing.
    GameObject& Descendant(GameObject& from, std::string_view path);
    /// The components of the object whose registered type is the one named, in order.
    static std::vector<Component*> ComponentsOfType(const GameObject& object, std::string_view typeName);

    /// Fails unless the value is a JSON object; `what` describes the object expected.
    void ExpectObject(const nlohmann::json& value, std::string_view what);
    void ExpectArray(const nlohmann::json& value, std::string_view what);
    /// Fails at the first key of the object that is not among the allowed ones.
    void CheckKeys(const nlohmann::json& object, std::span<const std::string_view> allowed, std::string_view what);
    /// Reads every key of desc that is not reserved into the described field of that name.
    void ReadFields(Object& target, const TypeInfo& type, const nlohmann::json& desc,
                    std::span<const std::string_view> reserved);
    /// Fails at the field of the first requirement of the type that the object does not meet.
    void CheckRequirements(const Object& target, const TypeInfo& type);

    /// The value of key in object read with the field codec of V, or fallback when absent.
    template <class V> V Value(const nlohmann::json& object, const std::string& key, V fallback)
    {
        auto it = object.find(key);
        if (it == object.end())
        {
            return fallback;
        }
        PushPath(key);
        FieldCodec<V>::Read(*it, fallback, *this);
        PopPath();
        return fallback;
    }

    /// Runs f with the path extended by one segment.
    template <class F> decltype(auto) At(const std::string& segment, F&& f)
    {
        PushPath(segment);
        struct Pop
        {
            ContentReader& Reader;
            ~Pop() { Reader.PopPath(); }
        } pop{*this};
        return f();
    }

private:
    /// Fails unless a non-empty path names a file under the content folder; `what` is its kind.
    void RequireFile(const std::string& path, const std::string& what);
    Object* ById(const nlohmann::json& value);
    Object* FitToType(Object* found, const std::type_info& type, const std::string& label);
    void Note(std::string note);

    ContentDatabase& _database;
    std::string _file;
    bool _allowIds;
    std::vector<std::string> _path;
    std::unordered_map<std::string, Object*> _ids;
    // What the last reference at _notedAt resolved to, added to a failure at that path
    // (a codec that rejects the type says what it wanted; this says what it got).
    std::string _note;
    std::vector<std::string> _notedAt;
};

} // namespace engine
