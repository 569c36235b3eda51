#pragma once

// How content writes a collider's collision filter: the 16-bit category and mask bits and the
// signed 16-bit group, as whole numbers kept within their range (a wider number would be cut
// to other bits without a word).

#include "engine/core/FieldCodec.h"

#include <cstdint>
#include <limits>
#include <string>

namespace engine
{
namespace detail
{
template <class I> struct SixteenBitCodec
{
    static constexpr I Lowest = std::numeric_limits<I>::min();
    static constexpr I Highest = std::numeric_limits<I>::max();
    static void Read(const nlohmann::json& j, I& out, FieldReader& r, const char* expected)
    {
        const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= std::uint64_t{Highest}
                                                 : j.is_number_integer() && j.get<std::int64_t>() >= Lowest &&
                                                       j.get<std::int64_t>() <= Highest;
        if (!fits)
        {
            r.Fail(expected);
        }
        out = static_cast<I>(j.get<std::int64_t>());
    }
};
} // namespace detail

template <> struct FieldCodec<std::uint16_t>
{
    static constexpr const char* Expected = "a whole number from 0 to 65535 (one bit for each of 16 categories)";
    static void Read(const nlohmann::json& j, std::uint16_t& out, FieldReader& r)
    {
        detail::SixteenBitCodec<std::uint16_t>::Read(j, out, r, Expected);
    }
    static void Copy(const std::uint16_t& from, std::uint16_t& to, const CloneMap&) { to = from; }
};

template <> struct FieldCodec<std::int16_t>
{
    static constexpr const char* Expected = "a whole number from -32768 to 32767";
    static void Read(const nlohmann::json& j, std::int16_t& out, FieldReader& r)
    {
        detail::SixteenBitCodec<std::int16_t>::Read(j, out, r, Expected);
    }
    static void Copy(const std::int16_t& from, std::int16_t& to, const CloneMap&) { to = from; }
};

} // namespace engine
