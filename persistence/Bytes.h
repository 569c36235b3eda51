#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace persistence
{

/// An owned run of bytes and a read-only view of one.
using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

/// The bytes of a text, unchanged (UTF-8 text stays UTF-8, no byte-order mark).
inline ByteSpan AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// The same bytes seen as text, for interfaces that take a string.
inline std::string_view AsText(ByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Writes an integer as sizeof(T) little-endian bytes at `out`.
template <class T> void StoreLittleEndian(T value, std::uint8_t* out)
{
    static_assert(std::is_integral_v<T>);
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
    {
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

/// Reads an integer from sizeof(T) little-endian bytes at `in`.
template <class T> T LoadLittleEndian(const std::uint8_t* in)
{
    static_assert(std::is_integral_v<T>);
    std::make_unsigned_t<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
    {
        bits |= static_cast<std::make_unsigned_t<T>>(in[i]) << (8 * i);
    }
    return static_cast<T>(bits);
}

} // namespace persistence
