#pragma once

#include <charconv>
#include <string_view>

namespace app
{

/// Reads the whole text as one number of type T; false when it is not exactly a number.
template <class T> bool ParseNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

} // namespace app
