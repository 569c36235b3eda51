#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine
{

/// A circle collider about the offset. Under an uneven scale it stays a circle, with the
/// radius scaled by the larger of the two scale factors.
class CircleCollider2D : public Collider2D
{
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    static void Describe(TypeBuilder<CircleCollider2D>& type);

protected:
    void BuildShapes(const Affine2D& frame, std::vector<ColliderShape2D>& out) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
