#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace kit
{

/// A reading to two decimals, so that readouts change only when a change shows.
inline double Rounded(float value)
{
    double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    return rounded == 0.0 ? 0.0 : rounded; // no "-0.00"
}

/// A reading as shown on a label: two decimals.
inline std::string Printed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace kit
