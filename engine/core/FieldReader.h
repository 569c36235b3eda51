#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>

namespace engine
{

class Object;
class Asset;
class Template;

/// What a field codec needs from the content loader: error reporting with the file and
/// JSON path, and the resolution of references, asset paths and template paths.
class FieldReader
{
public:
    virtual ~FieldReader() = default;

    /// Reports that the value at the current path is not what was expected; throws.
    [[noreturn]] virtual void Fail(const std::string& expected) = 0;
    virtual void PushPath(const std::string& segment) = 0;
    virtual void PopPath() = 0;

    /// An object or component of the same file, named by the reference value.
    virtual Object* ResolveReference(const nlohmann::json& value, const std::type_info& type) = 0;
    /// A data asset by its path under the content folder, loaded once per process.
    virtual Asset* ResolveAsset(const std::string& path, const std::type_info& type) = 0;
    /// A template by its path under the content folder.
    virtual Template* ResolveTemplate(const std::string& path) = 0;
};

} // namespace engine
