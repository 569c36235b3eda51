#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace kit
{

/// A reading to two decimals, so that readouts change only when a change shows.
inline float Rounded(float value)
{
    float rounded = std::round(value * 100.0f) / 100.0f;
    return rounded == 0.0f ? 0.0f : rounded; // no "-0.00"
}

/// A reading as shown on a label: two decimals.
inline std::string Printed(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

} // namespace kit
