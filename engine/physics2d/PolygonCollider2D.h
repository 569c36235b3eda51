#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine
{

/// A convex polygon collider: points in the collider's local space, relative to the offset,
/// in either winding. A polygon of more than 8 points (Box2D's limit) becomes several convex
/// pieces of one collider. Points that do not form a convex polygon of at least 3 points are
/// refused with an error naming the object, and the collider then has no shape.
class PolygonCollider2D : public Collider2D
{
public:
    std::vector<Vector2> Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

    static void Describe(TypeBuilder<PolygonCollider2D>& type);

protected:
    void BuildShapes(const Affine2D& frame, std::vector<ColliderShape2D>& out) const override;

private:
    /// True when the points turn one way only and once around: a convex polygon.
    static bool IsConvex(const std::vector<Vector2>& points);

    std::vector<Vector2> _points;
    bool _valid = false;
};

} // namespace engine
