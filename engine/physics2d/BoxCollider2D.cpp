#include "engine/physics2d/BoxCollider2D.h"

#include "engine/core/TypeBuilder.h"

#include <cmath>

namespace engine
{

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type)
{
    type.Base<Collider2D>().Property("size", &BoxCollider2D::Size, &BoxCollider2D::SetSize);
}

void BoxCollider2D::SetSize(Vector2 size)
{
    _size = size;
    MarkShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2D& frame, std::vector<ColliderShape2D>& out) const
{
    Vector2 half = _size * 0.5f;
    Vector2 c = Offset();
    ColliderShape2D shape;
    if (frame.IsOrthogonal())
    {
        // Box2D's own box: exact centroid, and the same fixture a direct Box2D user would make.
        shape.Type = ColliderShape2D::Kind::Box;
        shape.Center = frame.Apply(c);
        shape.HalfSize = {std::fabs(half.x) * frame.AxisX.Magnitude(), std::fabs(half.y) * frame.AxisY.Magnitude()};
        shape.Angle = std::atan2(frame.AxisX.y, frame.AxisX.x);
        out.push_back(std::move(shape));
        return;
    }
    // Skewed by an uneven scale above a turned child: a parallelogram.
    shape.Points = {frame.Apply({c.x - half.x, c.y - half.y}), frame.Apply({c.x + half.x, c.y - half.y}),
                    frame.Apply({c.x + half.x, c.y + half.y}), frame.Apply({c.x - half.x, c.y + half.y})};
    out.push_back(std::move(shape));
}

} // namespace engine
