#pragma once

#include <algorithm>
#include <numbers>

namespace engine::Mathf
{

constexpr float Deg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float Rad2Deg = 180.0f / std::numbers::pi_v<float>;

constexpr float Clamp(float v, float lo, float hi)
{
    return std::min(std::max(v, lo), hi);
}
constexpr float Clamp01(float v)
{
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

/// The signed shortest angle in degrees from a to b, in (-180, 180].
float DeltaAngle(float a, float b);

} // namespace engine::Mathf
