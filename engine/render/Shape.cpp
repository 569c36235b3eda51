/*
 * Turns shape descriptions into lists of corner points, with curves cut into segments according to
 * their size in pixels. Build makes the plain outline. BuildGrown enlarges the rectangle and hands
 * it back to Build, except for polygons, whose corners it moves itself. Both replace what the
 * output vector held.
 */
#include "engine/render/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// Appends the arc of a corner: centre c, radius r, from angle a0 over a quarter turn.
void AppendArc(Vector2 c, float r, float a0, int segments, std::vector<Vector2>& out)
{
    // Both ends are included, so segments + 1 points are added. The straight sides of a rounded
    // rectangle are the gaps between one arc's last point and the next arc's first.
    for (int i = 0; i <= segments; ++i)
    {
        float a = a0 + (TwoPi / 4.0f) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}
} // namespace

// A radius of 20 pixels gives ceil(31.4) = 32 segments; small circles keep 12, and from about 61
// pixels the count stays at 96.
int ShapeOutline::CircleSegments(float radiusPixels)
{
    // About one segment per 4 pixels of circumference keeps the error under a pixel.
    return std::clamp(static_cast<int>(std::ceil(TwoPi * radiusPixels / 4.0f)), 12, 96);
}

void ShapeOutline::Build(const ShapeDescription& shape, const Rect& local, float pixelsPerUnit,
                         std::vector<Vector2>& out)
{
    out.clear();
    switch (shape.Kind)
    {
        case ShapeKind::Rectangle:
        case ShapeKind::Image:
        {
            Quad q = local.Corners();
            out.assign(q.begin(), q.end());
            return;
        }
        case ShapeKind::RoundedRectangle:
        {
            // A radius of 3 on a 4 x 2 rectangle becomes 1, so arcs of neighbouring corners can
            // touch but not overlap.
            float r = std::clamp(shape.CornerRadius, 0.0f, std::min(local.width, local.height) * 0.5f);
            // Rounding under half a pixel would not be seen and would only pile points onto each
            // corner.
            if (r * pixelsPerUnit < 0.5f)
            {
                Build({ShapeKind::Rectangle}, local, pixelsPerUnit, out);
                return;
            }
            // Each corner takes a quarter of the full circle's count: 32 segments make 8 per
            // corner, which is 9 points.
            int segments = std::max(2, CircleSegments(r * pixelsPerUnit) / 4);
            Vector2 lo = local.Min() + Vector2{r, r};
            Vector2 hi = local.Max() - Vector2{r, r};
            // Bottom right, top right, top left, bottom left: this order and the rising start
            // angles keep the outline counter-clockwise. Another order would make it cross itself.
            AppendArc({hi.x, lo.y}, r, -TwoPi / 4.0f, segments, out);
            AppendArc({hi.x, hi.y}, r, 0.0f, segments, out);
            AppendArc({lo.x, hi.y}, r, TwoPi / 4.0f, segments, out);
            AppendArc({lo.x, lo.y}, r, TwoPi / 2.0f, segments, out);
            return;
        }
        case ShapeKind::Circle:
        {
            Vector2 c = local.Center();
            float rx = local.width * 0.5f;
            float ry = local.height * 0.5f;
            int segments = CircleSegments(std::max(rx, ry) * pixelsPerUnit);
            // Stops before the full turn, whose point would repeat the first one.
            for (int i = 0; i < segments; ++i)
            {
                float a = TwoPi * static_cast<float>(i) / static_cast<float>(segments);
                out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
            }
            return;
        }
        case ShapeKind::ConvexPolygon:
            // The points keep the winding they were given, and the local rectangle plays no part.
            out.assign(shape.Points.begin(), shape.Points.end());
            return;
    }
}

void ShapeOutline::BuildGrown(const ShapeDescription& shape, const Rect& local, float width, float pixelsPerUnit,
                              std::vector<Vector2>& out)
{
    Rect grown{local.x - width, local.y - width, local.width + 2.0f * width, local.height + 2.0f * width};
    switch (shape.Kind)
    {
        case ShapeKind::Rectangle:
        case ShapeKind::Image:
        case ShapeKind::RoundedRectangle:
        {
            // Adding the width keeps the outer arc on the inner arc's centre, so the band is
            // equally wide around the corner. Build clamps the sum to the grown rectangle, which
            // also suits an oversized radius.
            float radius = (shape.Kind == ShapeKind::RoundedRectangle ? shape.CornerRadius : 0.0f) + width;
            Build({ShapeKind::RoundedRectangle, radius}, grown, pixelsPerUnit, out);
            return;
        }
        case ShapeKind::Circle:
            Build(shape, grown, pixelsPerUnit, out);
            return;
        case ShapeKind::ConvexPolygon:
        {
            out.clear();
            std::span<const Vector2> p = shape.Points;
            std::size_t n = p.size();
            // Fewer than three points enclose no area, so the result stays empty.
            if (n < 3)
            {
                return;
            }
            // The sign of the area tells the winding, and so which side of an edge is outside.
            float area = 0.0f;
            for (std::size_t i = 0; i < n; ++i)
            {
                // Sums to twice the signed area: a counter-clockwise unit square gives 2. Only the
                // sign is used.
                area += Vector2::Cross(p[i], p[(i + 1) % n]);
            }
            float outward = area >= 0.0f ? 1.0f : -1.0f;
            auto normal = [&](Vector2 a, Vector2 b)
            {
                // Turns the edge direction a quarter to its right, which is outside for
                // counter-clockwise points: the bottom edge (1, 0) gives (0, -1).
                Vector2 d = (b - a).Normalized();
                return Vector2{d.y, -d.x} * outward;
            };
            for (std::size_t i = 0; i < n; ++i)
            {
                Vector2 before = normal(p[(i + n - 1) % n], p[i]);
                Vector2 after = normal(p[i], p[(i + 1) % n]);
                Vector2 mid = (before + after).Normalized();
                // The corner moves along the bisector far enough to push both edges out by width.
                float along = std::max(Vector2::Dot(mid, after), 0.25f);
                // At a square's corner along is 0.707, so the point moves 1.414 widths and each
                // edge exactly one. The floor of 0.25 stops a sharp spike at four widths.
                out.push_back(p[i] + mid * (width / along));
            }
            return;
        }
    }
}

} // namespace engine
