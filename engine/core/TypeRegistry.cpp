/*
 * Holds type descriptions in one table keyed by type, and a second table that maps names to those
 * keys. A lookup by name goes through both and ends in the lookup by type. The pointers handed out
 * lead into the first table. They survive later registrations because entries are not erased or
 * replaced here and unordered_map keeps its elements in place when it grows.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Object.h"

namespace engine
{
namespace
{
struct Registry
{
    std::unordered_map<std::type_index, TypeInfo> byType;
    std::unordered_map<std::string, std::type_index> byName;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}
} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view name) const
{
    for (const auto& f : Fields)
    {
        if (f.Name == name)
        {
            return &f;
        }
    }
    return nullptr;
}

const std::function<void(Object&)>* TypeInfo::FindMethod(std::string_view name) const
{
    auto it = Methods.find(std::string(name));
    return it == Methods.end() ? nullptr : &it->second;
}

void TypeInfo::CopyFields(const Object& from, Object& to, const CloneMap& map) const
{
    for (const auto& f : Fields)
    {
        f.Copy(from, to, map);
    }
}

void TypeRegistry::Register(std::type_index type, TypeInfo info)
{
    auto& r = TheRegistry();
    if (r.byType.contains(type))
    {
        return;
    }
    // The name is copied here before info is moved from below. If another type already holds the
    // name, emplace leaves that entry alone and this type can be found by type only.
    r.byName.emplace(info.Name, type);
    r.byType.emplace(type, std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::type_index type)
{
    auto& r = TheRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name)
{
    auto& r = TheRegistry();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : Find(it->second);
}

std::string TypeRegistry::NameOf(std::type_index type)
{
    const TypeInfo* t = Find(type);
    return t != nullptr ? t->Name : std::string(type.name());
}

} // namespace engine
