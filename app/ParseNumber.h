#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace app
{

/// Reads the whole text as one number of type T; false when it is not exactly a number.
template <class T> bool ParseNumber(std::string_view text, T& out)
{
#if !defined(__cpp_lib_to_chars)
    // The WebAssembly toolchain's standard library (libc++ 13) reads only integers with
    // from_chars; floating point goes through strtod there, refusing what from_chars refuses
    // at the start (space, '+').
    if constexpr (std::is_floating_point_v<T>)
    {
        if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0 || text.front() == '+')
        {
            return false;
        }
        const std::string whole(text);
        char* stop = nullptr;
        errno = 0;
        const double value = std::strtod(whole.c_str(), &stop);
        if (errno == ERANGE || stop != whole.c_str() + whole.size())
        {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
    else
#endif
    {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc{} && ptr == end;
    }
}

} // namespace app
