#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

namespace engine::testing
{

/// An 8-bit RGB colour read back from a drawn frame.
struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;

    bool Near(Rgb o, int tolerance) const
    {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    friend std::ostream& operator<<(std::ostream& os, Rgb c)
    {
        return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// A copy of a surface in ARGB8888, so pixels read the same whatever the source format.
inline SurfacePtr ToArgb(SDL_Surface* source)
{
    return {source != nullptr ? SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr,
            &SDL_FreeSurface};
}

/// Loads a PNG written by a screenshot.
inline SurfacePtr LoadPng(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SurfacePtr argb = ToArgb(loaded);
    SDL_FreeSurface(loaded);
    return argb;
}

/// The pixel at screen point (x, y) with the origin at the bottom-left and y up, as the
/// engine counts screen pixels.
inline Rgb PixelAt(const SDL_Surface& argb, int x, int yUp)
{
    int row = argb.h - 1 - yUp;
    auto* line = static_cast<const Uint8*>(argb.pixels) + row * argb.pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(line)[x];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

/// Pixels in a box around (x, y) that differ from the background by more than the tolerance.
inline int CountDiffering(const SDL_Surface& argb, int x0, int y0, int x1, int y1, Rgb background, int tolerance)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            count += PixelAt(argb, x, y).Near(background, tolerance) ? 0 : 1;
        }
    }
    return count;
}

} // namespace engine::testing
