/*
 * Geometry and export for a level layout. Turned rectangles become axis-aligned boxes for overlap
 * tests, and a layout can be copied without some part kinds or written out as JSON.
 */
#include "app/LevelLayout.h"

#include <algorithm>
#include <cmath>

namespace app
{
namespace
{
/// Two decimals, as a designer writes a layout, and the same text on every build.
double Rounded(float value)
{
    // Widened to double first: 5.2f is really 5.1999998, and this gives the double nearest 5.2,
    // which prints short.
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}
} // namespace

bool Box::Overlaps(const Box& other) const
{
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    return Left < other.Right && other.Left < Right && Bottom < other.Top && other.Bottom < Top;
}

Box Box::Around(float x, float y, float width, float height, float degrees)
{
    // The absolute values keep both half sizes positive at any angle: 4 by 2 turned 90 degrees
    // gives halves of 1 and 2.
    const float radians = degrees * 3.14159265f / 180.0f;
    const float c = std::fabs(std::cos(radians));
    const float s = std::fabs(std::sin(radians));
    const float halfW = (width * c + height * s) / 2.0f;
    const float halfH = (width * s + height * c) / 2.0f;
    return {x - halfW, y - halfH, x + halfW, y + halfH};
}

LevelLayout LevelLayout::Without(const std::vector<std::string>& kinds) const
{
    // Works on a copy, so figures, blocks and the row stay as they were.
    LevelLayout out = *this;
    std::erase_if(out.Parts, [&](const LayoutPart& part)
                  { return std::find(kinds.begin(), kinds.end(), part.Kind) != kinds.end(); });
    return out;
}

nlohmann::json LevelLayout::ToJson() const
{
    nlohmann::json figures = nlohmann::json::array();
    for (const auto& [x, y] : Figures)
    {
        figures.push_back({Rounded(x), Rounded(y)});
    }
    nlohmann::json blocks = nlohmann::json::array();
    for (const LayoutBlock& b : Blocks)
    {
        blocks.push_back({{Rounded(b.X), Rounded(b.Y)},
                          {Rounded(b.Width), Rounded(b.Height)},
                          Rounded(b.Angle),
                          Rounded(b.Friction)});
    }
    nlohmann::json parts = nlohmann::json::array();
    for (const LayoutPart& p : Parts)
    {
        parts.push_back({p.Kind, Rounded(p.X), Rounded(p.Y)});
    }
    return {{"dots", Dots}, {"row_x", Rounded(RowX)}, {"figures", figures}, {"blocks", blocks}, {"parts", parts}};
}

} // namespace app
