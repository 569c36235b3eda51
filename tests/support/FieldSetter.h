#pragma once

#include "engine/core/FieldReader.h"
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace testing_support
{

/// Sets the described fields of components and data assets the way content does: by name,
/// through the type registry, from content values. Reference fields (objects, components,
/// data assets, templates) are given the objects themselves.
///
///     fields.Set(levelSystem, "_nextSceneDelay", 0.5);
///     fields.SetRef(levelSystem, "levelData", &levelData);
///
/// A missing field or a value of the wrong kind throws std::invalid_argument naming the
/// type, the field and what was expected.
class FieldSetter : public engine::FieldReader
{
public:
    /// Reads `value` into `field` of `target`, whose type must be registered.
    void Set(engine::Object& target, std::string_view field, const nlohmann::json& value);
    /// Points a reference field at `object`; null clears it.
    void SetRef(engine::Object& target, std::string_view field, engine::Object* object);
    /// Fills a list-of-references field with `objects`, in order.
    void SetRefs(engine::Object& target, std::string_view field, const std::vector<engine::Object*>& objects);

    [[noreturn]] void Fail(const std::string& expected) override;
    void PushPath(const std::string& segment) override { _path.push_back(segment); }
    void PopPath() override { _path.pop_back(); }
    engine::Object* ResolveReference(const nlohmann::json& value, const std::type_info& type) override;
    engine::Asset* ResolveAsset(const std::string& path, const std::type_info& type) override;
    engine::Template* ResolveTemplate(const std::string& path) override;

private:
    /// The content value that names `object` for the Resolve calls.
    nlohmann::json Bind(engine::Object* object);
    engine::Object* Lookup(const std::string& key);

    std::unordered_map<std::string, engine::Object*> _bound;
    std::vector<std::string> _path;
};

} // namespace testing_support
