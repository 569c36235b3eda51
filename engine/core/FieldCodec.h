#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/FieldReader.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{

/// Names for the values of an enumeration used as a field. Specialise with
/// `static constexpr std::pair<const char*, E> Values[] = {{"name", E::Value}, ...};`.
template <class E> struct EnumNames;

/// How content reads a field of type V and how a copy takes it over. Specialised below for
/// every field kind: bool, int, float, string, vectors, colour, enums, references (objects and
/// components of the same file, data assets, templates) and lists of these.
template <class V, class Enable = void> struct FieldCodec;

namespace detail
{
/// The names of a list's items joined by ", " for messages; name gives an item's name.
template <class Range, class Name = std::identity> std::string JoinNames(const Range& items, Name name = {})
{
    std::string out;
    for (const auto& item : items)
    {
        out += out.empty() ? "" : ", ";
        out += std::string_view(std::invoke(name, item));
    }
    return out;
}

/// A JSON number as a float; `what` names what was expected when it is no number or lies
/// outside a float's range (the conversion of such a number is undefined).
inline float ReadNumber(const nlohmann::json& j, FieldReader& r, const char* what = "a number")
{
    if (!j.is_number())
    {
        r.Fail(what);
    }
    const double value = j.get<double>();
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
    {
        r.Fail(std::string(what) + " within the range of a float (at most 3.4e38 either way)");
    }
    return static_cast<float>(value);
}

template <class Vec, std::size_t N> void ReadFloats(const nlohmann::json& j, FieldReader& r, Vec& out, const char* what)
{
    if (!j.is_array() || j.size() != N)
    {
        r.Fail(what);
    }
    float* p = &out.x;
    for (std::size_t i = 0; i < N; ++i)
    {
        p[i] = ReadNumber(j[i], r, what);
    }
}
} // namespace detail

template <> struct FieldCodec<bool>
{
    static constexpr const char* Expected = "true or false";
    static void Read(const nlohmann::json& j, bool& out, FieldReader& r)
    {
        if (!j.is_boolean())
        {
            r.Fail(Expected);
        }
        out = j.get<bool>();
    }
    static void Copy(const bool& from, bool& to, const CloneMap&) { to = from; }
};

template <> struct FieldCodec<int>
{
    static constexpr const char* Expected = "a whole number";
    static void Read(const nlohmann::json& j, int& out, FieldReader& r)
    {
        if (!IsInt32(j))
        {
            r.Fail(j.is_number_integer() ? "a whole number from -2147483648 to 2147483647" : Expected);
        }
        out = j.get<int>();
    }
    static void Copy(const int& from, int& to, const CloneMap&) { to = from; }
};

template <> struct FieldCodec<float>
{
    static constexpr const char* Expected = "a number";
    static void Read(const nlohmann::json& j, float& out, FieldReader& r) { out = detail::ReadNumber(j, r); }
    static void Copy(const float& from, float& to, const CloneMap&) { to = from; }
};

template <> struct FieldCodec<std::string>
{
    static constexpr const char* Expected = "a string";
    static void Read(const nlohmann::json& j, std::string& out, FieldReader& r)
    {
        if (!j.is_string())
        {
            r.Fail(Expected);
        }
        out = j.get<std::string>();
    }
    static void Copy(const std::string& from, std::string& to, const CloneMap&) { to = from; }
};

template <> struct FieldCodec<Vector2>
{
    static constexpr const char* Expected = "an array of 2 numbers";
    static void Read(const nlohmann::json& j, Vector2& out, FieldReader& r)
    {
        detail::ReadFloats<Vector2, 2>(j, r, out, Expected);
    }
    static void Copy(const Vector2& from, Vector2& to, const CloneMap&) { to = from; }
};

template <> struct FieldCodec<Vector3>
{
    static constexpr const char* Expected = "an array of 3 numbers";
    static void Read(const nlohmann::json& j, Vector3& out, FieldReader& r)
    {
        if (j.is_array() && j.size() == 2)
        {
            Vector2 v;
            detail::ReadFloats<Vector2, 2>(j, r, v, Expected);
            out = Vector3{v.x, v.y, 0.0f};
            return;
        }
        detail::ReadFloats<Vector3, 3>(j, r, out, Expected);
    }
    static void Copy(const Vector3& from, Vector3& to, const CloneMap&) { to = from; }
};

template <> struct FieldCodec<Color>
{
    static constexpr const char* Expected = "a colour: \"#rrggbb\", \"#rrggbbaa\" or an array of 3 or 4 numbers 0..1";
    static void Read(const nlohmann::json& j, Color& out, FieldReader& r);
    static void Copy(const Color& from, Color& to, const CloneMap&) { to = from; }
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static constexpr const char* Expected = "the name of an enumeration value";
    static void Read(const nlohmann::json& j, E& out, FieldReader& r)
    {
        if (j.is_string())
        {
            for (const auto& [name, value] : EnumNames<E>::Values)
            {
                if (j.get<std::string>() == name)
                {
                    out = value;
                    return;
                }
            }
        }
        r.Fail("one of: " + detail::JoinNames(EnumNames<E>::Values, [](const auto& entry) { return entry.first; }));
    }
    static void Copy(const E& from, E& to, const CloneMap&) { to = from; }
};

/// A reference field: to an object or component of the same file, to a data asset (by
/// path) or to a template (by path). A copy redirects references that point inside the
/// original to the copy.
template <class T> struct FieldCodec<Ref<T>>
{
    static constexpr const char* Expected = std::is_base_of_v<Asset, T>   ? "an asset path"
                                            : std::is_same_v<T, Template> ? "a template path"
                                                                          : "a reference to an object of this file";
    static void Read(const nlohmann::json& j, Ref<T>& out, FieldReader& r)
    {
        if (j.is_null())
        {
            out = nullptr;
            return;
        }
        Object* found = nullptr;
        if constexpr (std::is_base_of_v<Asset, T>)
        {
            if (!j.is_string())
            {
                r.Fail(Expected);
            }
            found = r.ResolveAsset(j.get<std::string>(), typeid(T));
        }
        else if constexpr (std::is_same_v<T, Template>)
        {
            if (!j.is_string())
            {
                r.Fail(Expected);
            }
            found = r.ResolveTemplate(j.get<std::string>());
        }
        else
        {
            found = r.ResolveReference(j, typeid(T));
        }
        T* typed = dynamic_cast<T*>(found);
        if (found != nullptr && typed == nullptr)
        {
            r.Fail(std::string(Expected) + " of type " + TypeRegistry::NameOf(typeid(T)));
        }
        out = Ref<T>(typed);
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map)
    {
        to = Ref<T>(dynamic_cast<T*>(map.Remap(from.Get())));
    }
};

template <class V> struct FieldCodec<std::vector<V>>
{
    static constexpr const char* Expected = "an array";
    static void Read(const nlohmann::json& j, std::vector<V>& out, FieldReader& r)
    {
        if (!j.is_array())
        {
            r.Fail(std::string("an array of ") + FieldCodec<V>::Expected);
        }
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
        {
            r.PushPath(std::to_string(i));
            FieldCodec<V>::Read(j[i], out[i], r);
            r.PopPath();
        }
    }
    static void Copy(const std::vector<V>& from, std::vector<V>& to, const CloneMap& map)
    {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
        {
            FieldCodec<V>::Copy(from[i], to[i], map);
        }
    }
};

} // namespace engine
