/*
 * Sets fields of engine objects by name by feeding JSON values to the registry's field
 * descriptions. Set finds the type and field and lets the field read the value, with this object
 * as the reader that resolves references and reports errors. An object pointer cannot travel
 * inside JSON, so Bind stores it under a text key and Lookup turns the key back into the pointer
 * when the field asks for it.
 */
#include "tests/support/FieldSetter.h"

#include "engine/core/Asset.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

#include <stdexcept>
#include <typeinfo>

namespace testing_support
{

void FieldSetter::Set(engine::Object& target, std::string_view field, const nlohmann::json& value)
{
    // Through a reference, typeid gives the object's actual class, so fields of a derived type are
    // found too.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeid(target));
    if (type == nullptr)
    {
        throw std::invalid_argument("type '" + engine::TypeRegistry::NameOf(typeid(target)) + "' is not registered");
    }
    const engine::FieldInfo* info = type->FindField(field);
    if (info == nullptr)
    {
        throw std::invalid_argument("type '" + type->Name + "' describes no field '" + std::string(field) + "'");
    }
    // Starts afresh on each call, because an exception from an earlier read may have left pushed
    // segments behind.
    _path = {type->Name, std::string(field)};
    info->Read(target, value, *this);
}

void FieldSetter::SetRef(engine::Object& target, std::string_view field, engine::Object* object)
{
    Set(target, field, Bind(object));
}

void FieldSetter::SetRefs(engine::Object& target, std::string_view field, const std::vector<engine::Object*>& objects)
{
    nlohmann::json list = nlohmann::json::array();
    for (engine::Object* object : objects)
    {
        list.push_back(Bind(object));
    }
    Set(target, field, list);
}

// Joins the segments with dots, so the message starts with the type, then the field, then any
// deeper segments pushed during the read.
void FieldSetter::Fail(const std::string& expected)
{
    std::string where;
    for (const std::string& segment : _path)
    {
        where += where.empty() ? segment : "." + segment;
    }
    throw std::invalid_argument(where + ": expected " + expected);
}

engine::Object* FieldSetter::ResolveReference(const nlohmann::json& value, const std::type_info&)
{
    if (!value.is_string())
    {
        Fail("a bound reference");
    }
    return Lookup(value.get<std::string>());
}

engine::Asset* FieldSetter::ResolveAsset(const std::string& path, const std::type_info&)
{
    // The cast gives null when the bound object is not an asset.
    return dynamic_cast<engine::Asset*>(Lookup(path));
}

engine::Template* FieldSetter::ResolveTemplate(const std::string& path)
{
    return dynamic_cast<engine::Template*>(Lookup(path));
}

nlohmann::json FieldSetter::Bind(engine::Object* object)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    // The id is unique for the whole process, so a key never names two objects.
    std::string key = "#" + std::to_string(object->Id());
    // Binding the same object again just rewrites its entry. The map does not own the objects, so
    // they must live until the field has been read.
    _bound[key] = object;
    return key;
}

engine::Object* FieldSetter::Lookup(const std::string& key)
{
    auto it = _bound.find(key);
    if (it == _bound.end())
    {
        // Fail does not return, so the end iterator is not dereferenced below.
        Fail("an object bound by SetRef, not '" + key + "'");
    }
    return it->second;
}

} // namespace testing_support
