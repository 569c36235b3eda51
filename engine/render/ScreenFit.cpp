/*
 * Converts between target pixels, window units and the game's screen pixels. Of picks the scale
 * and screen size for a target, FromWindow applies that result to a point, and PlayArea works
 * alone from a screen size.
 */
#include "engine/render/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace engine
{

ScreenFit ScreenFit::Of(int pixelWidth, int pixelHeight)
{
    ScreenFit fit;
    // At least one pixel a side keeps Scale above zero, as later steps divide by it.
    fit.PixelWidth = std::max(1, pixelWidth);
    fit.PixelHeight = std::max(1, pixelHeight);
    auto w = static_cast<float>(fit.PixelWidth);
    auto h = static_cast<float>(fit.PixelHeight);
    // The smaller ratio lets the whole reference area fit: 1080 x 2400 gives min(2, 2.5) = 2, so a
    // screen of 540 x 1200.
    fit.Scale = std::min(w / static_cast<float>(ReferenceWidth), h / static_cast<float>(ReferenceHeight));
    // The side that limits the scale is exactly the reference; the other rounds to whole pixels.
    fit.Width = std::max(1, static_cast<int>(std::lround(w / fit.Scale)));
    fit.Height = std::max(1, static_cast<int>(std::lround(h / fit.Scale)));
    return fit;
}

Rect ScreenFit::PlayArea(int screenWidth, int screenHeight)
{
    auto w = static_cast<float>(screenWidth);
    auto h = static_cast<float>(screenHeight);
    float size = std::min(w / static_cast<float>(ReferenceWidth), h / static_cast<float>(ReferenceHeight));
    float playWidth = static_cast<float>(ReferenceWidth) * size;
    float playHeight = static_cast<float>(ReferenceHeight) * size;
    // Half the spare length goes on each side: a 540 x 1200 screen puts the 540 x 960 area at y =
    // 120.
    return {(w - playWidth) * 0.5f, (h - playHeight) * 0.5f, playWidth, playHeight};
}

Vector2 ScreenFit::FromWindow(Vector2 point, int windowWidth, int windowHeight) const
{
    // An empty window gets factor 1 instead of a division by zero. At 390 units for 1170 pixels
    // the factor is 3, so x = 195 becomes 585 pixels and, over a Scale of 1170 / 540, screen x
    // 270.
    float toPixelsX = windowWidth > 0 ? static_cast<float>(PixelWidth) / static_cast<float>(windowWidth) : 1.0f;
    float toPixelsY = windowHeight > 0 ? static_cast<float>(PixelHeight) / static_cast<float>(windowHeight) : 1.0f;
    return {point.x * toPixelsX / Scale, point.y * toPixelsY / Scale};
}

} // namespace engine
