#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine
{

/// A rectangle collider: `size` wide and high in the collider's local space, centred on the
/// offset, turned and scaled with the transform.
class BoxCollider2D : public Collider2D
{
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);

    static void Describe(TypeBuilder<BoxCollider2D>& type);

protected:
    void BuildShapes(const Affine2D& frame, std::vector<ColliderShape2D>& out) const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

} // namespace engine
