#pragma once

#include "engine/core/Affine2D.h"
#include "engine/core/Vector2.h"

#include <algorithm>
#include <array>

namespace engine
{

/// Four corners of a drawn quad in screen pixels (origin bottom-left, y up), in the order
/// bottom-left, bottom-right, top-right, top-left of the quad's own frame.
using Quad = std::array<Vector2, 4>;

/// An axis-aligned rectangle given by its lower-left corner and its size (y up).
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const Rect&) const = default;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// True for points inside or on the border.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    /// True when the two share a point, borders included.
    constexpr bool Overlaps(const Rect& o) const
    {
        return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
    }
    /// The corners in Quad order.
    constexpr Quad Corners() const { return {Vector2{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}; }
};

/// The corners of a local rectangle placed by a pose, in Quad order.
constexpr Quad Transformed(const Rect& rect, const Affine2D& pose)
{
    Quad corners = rect.Corners();
    for (Vector2& c : corners)
    {
        c = pose.Apply(c);
    }
    return corners;
}

/// The smallest axis-aligned rectangle holding the corners.
constexpr Rect BoundsOf(const Quad& corners)
{
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (Vector2 c : corners)
    {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

/// The smallest axis-aligned rectangle holding both.
constexpr Rect Union(const Rect& a, const Rect& b)
{
    Vector2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vector2 high{std::max(a.x + a.width, b.x + b.width), std::max(a.y + a.height, b.y + b.height)};
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace engine
