#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldValue.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <type_traits>

namespace engine
{

/// Describes a component or data-asset type for the registry: its name, its edit-time
/// fields (private members included, when called from the type's own static Describe) and
/// the methods content may call by name.
///
///     void LevelSystem::Describe(engine::TypeBuilder<LevelSystem>& type)
///     {
///         type.Field("_nextSceneDelay", &LevelSystem::_nextSceneDelay)
///             .Method("DelayedLevelChanging", &LevelSystem::DelayedLevelChanging);
///     }
///     engine::RegisterType<LevelSystem>("LevelSystem");
template <class T> class TypeBuilder
{
public:
    explicit TypeBuilder(std::string name)
    {
        _info.Name = std::move(name);
        _info.IsComponent = std::is_base_of_v<Component, T>;
        _info.IsAsset = std::is_base_of_v<Asset, T>;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        {
            if constexpr (std::is_base_of_v<Component, T>)
            {
                _info.Create = [] { return Component::Make<T>(); };
            }
            else
            {
                _info.Create = [] { return std::make_unique<T>(); };
            }
        }
    }

    /// Takes over the fields and methods of an already registered base type.
    template <class B> TypeBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T>);
        if (const TypeInfo* base = TypeRegistry::Find(typeid(B)))
        {
            _info.Fields.insert(_info.Fields.end(), base->Fields.begin(), base->Fields.end());
            _info.Methods.insert(base->Methods.begin(), base->Methods.end());
        }
        return *this;
    }

    template <class V, class C> TypeBuilder& Field(std::string name, V C::*member)
    {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo field;
        field.Name = std::move(name);
        field.Expected = FieldCodec<V>::Expected;
        field.Copy = [member](const Object& from, Object& to, const CloneMap& map)
        {
            FieldCodec<V>::Copy(static_cast<const C&>(dynamic_cast<const T&>(from)).*member,
                                static_cast<C&>(dynamic_cast<T&>(to)).*member, map);
        };
        field.Read = [member](Object& target, const nlohmann::json& value, FieldReader& reader)
        { FieldCodec<V>::Read(value, static_cast<C&>(dynamic_cast<T&>(target)).*member, reader); };
        field.Write = [member](const Object& target)
        { return FieldValue(static_cast<const C&>(dynamic_cast<const T&>(target)).*member); };
        _info.Fields.push_back(std::move(field));
        return *this;
    }

    /// A field set through a setter (for state that must react to the change).
    template <class V> TypeBuilder& Property(std::string name, V (T::*getter)() const, void (T::*setter)(V))
    {
        FieldInfo field;
        field.Name = std::move(name);
        field.Expected = FieldCodec<V>::Expected;
        field.Copy = [getter, setter](const Object& from, Object& to, const CloneMap& map)
        {
            V value{};
            FieldCodec<V>::Copy((dynamic_cast<const T&>(from).*getter)(), value, map);
            (dynamic_cast<T&>(to).*setter)(value);
        };
        field.Read = [setter](Object& target, const nlohmann::json& json, FieldReader& reader)
        {
            V value{};
            FieldCodec<V>::Read(json, value, reader);
            (dynamic_cast<T&>(target).*setter)(value);
        };
        field.Write = [getter](const Object& target) { return FieldValue((dynamic_cast<const T&>(target).*getter)()); };
        _info.Fields.push_back(std::move(field));
        return *this;
    }

    /// Marks the field added last as a path naming a file under the content folder, of the
    /// kind `what` describes ("a PNG or JPEG picture"): content naming a missing file is a
    /// content error, found by the content check rather than when the file is first used.
    TypeBuilder& NamingFile(std::string what)
    {
        _info.Fields.back().NamesFile = std::move(what);
        return *this;
    }

    /// A condition a data asset of this type must meet once its fields are read from content,
    /// reported at `field` with what was expected.
    TypeBuilder& Require(std::string field, std::function<bool(const T&)> holds, std::string expected)
    {
        static_assert(std::is_base_of_v<Asset, T>, "requirements are checked when a data asset is read");
        _info.Requirements.push_back(
            {std::move(field), [holds = std::move(holds)](const Object& o) { return holds(dynamic_cast<const T&>(o)); },
             std::move(expected)});
        return *this;
    }

    template <class C> TypeBuilder& Method(std::string name, void (C::*method)())
    {
        static_assert(std::is_base_of_v<C, T>);
        _info.Methods[std::move(name)] = [method](Object& target)
        { (static_cast<C&>(dynamic_cast<T&>(target)).*method)(); };
        return *this;
    }

    void Register() { TypeRegistry::Register(typeid(T), std::move(_info)); }

private:
    TypeInfo _info;
};

/// Registers T under the name, with the fields and methods of T::Describe when T has one.
template <class T> void RegisterType(std::string name)
{
    TypeBuilder<T> builder(std::move(name));
    if constexpr (requires { T::Describe(builder); })
    {
        T::Describe(builder);
    }
    builder.Register();
}

/// Registers the core's own types (Transform).
void RegisterCoreTypes();

} // namespace engine
