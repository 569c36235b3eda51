#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace app
{

/// The latest time a run, a script command or a screenshot may name: one day of game time.
/// Anything later is a typing mistake, not a run anyone waits for.
constexpr double MaxSeconds = 86400.0;

/// std::from_chars. The WebAssembly toolchain's standard library (libc++ 13) reads only
/// integers with it; floating point goes through strtod there (in the C locale the page runs
/// in), refusing what from_chars refuses at the start (space, '+') and stopping where it stops
/// in a hexadecimal number.
template <class T> std::from_chars_result FromChars(const char* first, const char* last, T& out)
{
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>)
    {
        if (first == last || std::isspace(static_cast<unsigned char>(*first)) != 0 || *first == '+')
        {
            return {first, std::errc::invalid_argument};
        }
        std::string whole(first, last);
        // strtod also reads hexadecimal; from_chars stops at the x of "0x10", so this does too.
        const std::size_t lead = whole[0] == '-' ? 1 : 0;
        if (whole.size() > lead + 1 && whole[lead] == '0' && (whole[lead + 1] == 'x' || whole[lead + 1] == 'X'))
        {
            whole.resize(lead + 1);
        }
        char* stop = nullptr;
        errno = 0;
        const double value = std::strtod(whole.c_str(), &stop);
        if (stop == whole.c_str())
        {
            return {first, std::errc::invalid_argument};
        }
        if (errno == ERANGE)
        {
            return {first + (stop - whole.c_str()), std::errc::result_out_of_range};
        }
        out = static_cast<T>(value);
        return {first + (stop - whole.c_str()), std::errc{}};
    }
    else
#endif
    {
        return std::from_chars(first, last, out);
    }
}

/// Reads the whole text as one number of type T; false when it is not exactly a number. A
/// floating-point number must be finite: the standard reading takes "nan" and "inf" too.
template <class T> bool ParseNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = FromChars(text.data(), end, out);
    if constexpr (std::is_floating_point_v<T>)
    {
        if (ec == std::errc{} && !std::isfinite(out))
        {
            return false;
        }
    }
    return ec == std::errc{} && ptr == end;
}

/// Reads a time in seconds: a finite number from 0 to MaxSeconds.
inline bool ParseSeconds(std::string_view text, double& out)
{
    return ParseNumber(text, out) && out >= 0.0 && out <= MaxSeconds;
}

} // namespace app
