#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{

template <class E> struct EnumNames;

/// A field's current value as JSON, for looking at a running object from outside (the
/// executable's `inspect`): numbers and flags as they are, vectors and colours as arrays,
/// enumerations by name, references by the name of what they point at (null when empty or
/// destroyed), lists item by item. A kind with no plain form reads null.
template <class V> nlohmann::json FieldValue(const V& value)
{
    if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, std::string>)
    {
        return value;
    }
    else if constexpr (std::is_same_v<V, Vector2>)
    {
        return nlohmann::json::array({value.x, value.y});
    }
    else if constexpr (std::is_same_v<V, Vector3>)
    {
        return nlohmann::json::array({value.x, value.y, value.z});
    }
    else if constexpr (std::is_same_v<V, Color>)
    {
        return nlohmann::json::array({value.r, value.g, value.b, value.a});
    }
    else if constexpr (std::is_enum_v<V>)
    {
        if constexpr (requires { EnumNames<V>::Values; })
        {
            for (const auto& [name, item] : EnumNames<V>::Values)
            {
                if (item == value)
                {
                    return name;
                }
            }
        }
        return static_cast<long long>(value);
    }
    else if constexpr (requires { value.Get()->Name(); })
    {
        return value.Get() != nullptr ? nlohmann::json(value.Get()->Name()) : nlohmann::json(nullptr);
    }
    else if constexpr (requires {
                           value.begin();
                           value.end();
                       })
    {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : value)
        {
            items.push_back(FieldValue(item));
        }
        return items;
    }
    else
    {
        return nullptr;
    }
}

} // namespace engine
