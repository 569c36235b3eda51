#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine
{

class Component;
class Object;

/// Maps the objects of a template to their copies while an Instantiate runs, so that
/// references pointing inside the template can be redirected to the copy.
class CloneMap
{
public:
    void Add(const Object& original, Object& copy) { _map[&original] = &copy; }
    /// The copy of an object of the template, or the object itself when it lies outside.
    Object* Remap(Object* original) const
    {
        auto it = _map.find(original);
        return it == _map.end() ? original : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

/// What the runtime knows of a component type: its name, how to make one, how to copy the
/// edit-time fields of one onto another, and the methods content may call by name.
struct ComponentType
{
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
    /// Copies the described fields; null when the type describes none.
    std::function<void(const Component& from, Component& to, const CloneMap& map)> Copy;
    std::unordered_map<std::string, std::function<void(Component&)>> Methods;

    const std::function<void(Component&)>* FindMethod(std::string_view method) const
    {
        auto it = Methods.find(std::string(method));
        return it == Methods.end() ? nullptr : &it->second;
    }
};

/// The process-wide registry of component types, filled once at start-up.
class ComponentRegistry
{
public:
    /// Registers (or replaces) the description of a type.
    static ComponentType& Register(std::type_index type, ComponentType description);
    static const ComponentType* Find(std::type_index type);
    static const ComponentType* Find(std::string_view name);
    /// The registered name of a type, or its compiler name when unregistered.
    static std::string NameOf(std::type_index type);

    /// Registers T with a default factory and no fields.
    template <class T> static ComponentType& Register(std::string name)
    {
        return Register(typeid(T), ComponentType{std::move(name), [] { return std::make_unique<T>(); }, {}, {}});
    }
};

} // namespace engine
