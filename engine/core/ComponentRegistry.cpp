/*
 * Stores each component description under its type and maps names to types, so a lookup by name
 * takes two steps and ends at the same description.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"

namespace engine
{
namespace
{
struct Registry
{
    std::unordered_map<std::type_index, ComponentType> byType;
    std::unordered_map<std::string, std::type_index> byName;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}
} // namespace

ComponentType& ComponentRegistry::Register(std::type_index type, ComponentType description)
{
    auto& r = TheRegistry();
    // Done before the move below, which may empty Name.
    r.byName.insert_or_assign(description.Name, type);
    auto [it, inserted] = r.byType.insert_or_assign(type, std::move(description));
    // Elements of an unordered_map stay in place when it grows, so this reference and the pointers
    // from Find remain valid as further types are registered.
    return it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type)
{
    auto& r = TheRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name)
{
    auto& r = TheRegistry();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : Find(it->second);
}

std::string ComponentRegistry::NameOf(std::type_index type)
{
    const ComponentType* t = Find(type);
    return t != nullptr ? t->Name : std::string(type.name());
}

} // namespace engine
