#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine
{

/// True when a JSON value is a whole number that a signed 32-bit integer holds. Unsigned
/// numbers are checked apart: a huge one would wrap in a signed read.
inline bool IsInt32(const nlohmann::json& j)
{
    if (j.is_number_unsigned())
    {
        return j.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()};
    }
    return j.is_number_integer() && j.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
           j.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
}

} // namespace engine
