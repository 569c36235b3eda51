#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace app
{

/// The latest time a run, a script command or a screenshot may name: one day of game time.
/// Anything later is a typing mistake, not a run anyone waits for.
constexpr double MaxSeconds = 86400.0;

/// Reads the whole text as one number of type T; false when it is not exactly a number. A
/// floating-point number must be finite: the standard reading takes "nan" and "inf" too.
template <class T> bool ParseNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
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
