/*
 * Holds a convex outline and cuts it into pieces small enough for one collider shape each. The
 * outline is checked once, when the points are set; building relies on that result and yields no
 * shapes for a rejected outline.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

#include <cmath>
#include <numbers>
#include <string>

namespace engine
{
void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& type)
{
    type.Base<Collider2D>().Property("points", &PolygonCollider2D::Points, &PolygonCollider2D::SetPoints);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points)
{
    _points = std::move(points);
    _valid = IsConvex(_points);
    if (!_valid)
    {
        Log::Error("PolygonCollider2D on '" + GetGameObject().Name() +
                   "': expected the points of a convex polygon (at least 3, turning one way), got " +
                   std::to_string(_points.size()) + " points that are not; the collider has no shape");
    }
    MarkShapeChanged();
}

// Every corner must turn the same way and the turns must add up to one full circle, clockwise or
// not. A unit square with one corner listed twice fails: both edge pairs at the repeat count as no
// turn, leaving 270 degrees.
bool PolygonCollider2D::IsConvex(const std::vector<Vector2>& points)
{
    std::size_t n = points.size();
    if (n < 3)
    {
        return false;
    }
    float turning = 0.0f;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        Vector2 e1 = points[(i + 1) % n] - points[i];
        Vector2 e2 = points[(i + 2) % n] - points[(i + 1) % n];
        float cross = Vector2::Cross(e1, e2);
        // A point along a straight edge has no turning direction and is allowed.
        if (cross != 0.0f)
        {
            int s = cross > 0.0f ? 1 : -1;
            if (sign != 0 && s != sign)
            {
                return false;
            }
            sign = s;
        }
        // A five-pointed star turns 144 degrees five times, 720 in all, and is rejected by the sum
        // alone.
        turning += std::atan2(cross, Vector2::Dot(e1, e2));
    }
    // One way round exactly once: a star that turns one way winds twice or more.
    return sign != 0 && std::fabs(std::fabs(turning) - 2.0f * std::numbers::pi_v<float>) < 0.01f;
}

void PolygonCollider2D::BuildShapes(const Affine2D& frame, std::vector<ColliderShape2D>& out) const
{
    if (!_valid)
    {
        return;
    }
    auto map = [&](std::size_t i) { return frame.Apply(Offset() + _points[i]); };
    // A fan from the first point: every piece is convex, being part of a convex polygon.
    std::size_t n = _points.size();
    // Neighbouring pieces share the edge from point 0 to the last point of the earlier one, hence
    // the step of MaxPoints - 2. If MaxPoints were 8, ten points would give 0 to 7, then 0, 7, 8,
    // 9.
    for (std::size_t start = 1; start + 1 < n; start += ColliderShape2D::MaxPoints - 2)
    {
        ColliderShape2D piece;
        piece.Points.push_back(map(0));
        for (std::size_t i = start; i < n && piece.Points.size() < ColliderShape2D::MaxPoints; ++i)
        {
            piece.Points.push_back(map(i));
        }
        out.push_back(std::move(piece));
    }
}

} // namespace engine
