#pragma once

namespace engine
{

/// An RGBA colour, each channel a float in 0..1.
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
};

/// The colour moved towards white by the fraction (0 keeps it, 1 is white); alpha kept.
constexpr Color Lightened(Color c, float fraction)
{
    return {c.r + (1.0f - c.r) * fraction, c.g + (1.0f - c.g) * fraction, c.b + (1.0f - c.b) * fraction, c.a};
}

/// The colour moved towards black by the fraction; alpha kept.
constexpr Color Darkened(Color c, float fraction)
{
    return {c.r * (1.0f - fraction), c.g * (1.0f - fraction), c.b * (1.0f - fraction), c.a};
}

} // namespace engine
