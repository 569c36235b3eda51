/*
 * Gives the carrier's frame a single circle piece built from the radius and the offset, while a
 * new radius only queues a rebuild, so fixtures already made keep the old size until then.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/core/TypeBuilder.h"

namespace engine
{

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& type)
{
    type.Base<Collider2D>().Property("radius", &CircleCollider2D::Radius, &CircleCollider2D::SetRadius);
}

void CircleCollider2D::SetRadius(float radius)
{
    _radius = radius;
    MarkShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2D& frame, std::vector<ColliderShape2D>& out) const
{
    ColliderShape2D shape;
    shape.Type = ColliderShape2D::Kind::Circle;
    shape.Center = frame.Apply(Offset());
    shape.Radius = _radius * frame.RadiusScale();
    out.push_back(std::move(shape));
}

} // namespace engine
