#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Rect.h"
#include "engine/render/Shape.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

class Camera;
class CullGroup;
class OutlineGroup;
class Painter;

/// The base of everything drawn in the world: a shape of a given size centred on its
/// object's transform (position, z rotation and scale), drawn by the RenderSystem when it is
/// enabled on an active object and some of it may fall on the target (see MayShowIn). Lower
/// sorting orders are drawn first (further back); equal orders are drawn in the order the
/// renderers were enabled.
class Renderer : public Component
{
public:
    ShapeKind Shape() const { return _shape; }
    void SetShape(ShapeKind shape);
    /// Width and height in local units (before the transform's scale).
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    /// The outline of a ConvexPolygon shape in local units around the object's position.
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    /// Light from above: the top of the shape is lightened and its bottom darkened by this
    /// fraction (0, the default, fills flat).
    float Shade() const { return _shade; }
    void SetShade(float shade) { _shade = shade; }
    /// An outline of this width in local units around the shape (0, the default, has none).
    float OutlineWidth() const { return _outlineWidth; }
    Color OutlineColor() const { return _outlineColor; }
    void SetOutline(float width, Color color);

    /// Draws the renderer as the camera sees it.
    virtual void Draw(Painter& painter, const Camera& camera) const;
    /// Draws the outline, if any. Every outline of a sorting order is drawn before the shapes
    /// of that order, so the parts of one figure share one outline with no seams inside it; the
    /// renderers under an OutlineGroup take that turn together, apart from the others.
    virtual void DrawOutline(Painter& painter, const Camera& camera) const;
    /// The nearest OutlineGroup on its object or above it, or null.
    const OutlineGroup* Outlined() const;
    /// The local box holding all that is drawn: the shape's rectangle (and a polygon's points
    /// wherever they lie) grown by the outline. None for renderers that draw outside it (text,
    /// particles), which are always drawn.
    virtual std::optional<Rect> LocalBounds() const;
    /// False when nothing of the renderer can land inside `view`, a rectangle of the game plane
    /// in world units (what a front camera shows), so the frame may skip it.
    bool MayShowIn(const Rect& view) const;

    static void Describe(TypeBuilder<Renderer>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    /// The colour the shape is filled (or a picture tinted) with.
    virtual Color FillColor() const = 0;
    /// The picture of an Image shape, or null when the renderer has none.
    virtual const std::string* ImagePath() const { return nullptr; }

    ShapeDescription Description() const { return {_shape, _cornerRadius, _points, ImagePath()}; }
    /// The shape's rectangle in local units, centred on the origin.
    Rect LocalRect() const { return {-_size.x * 0.5f, -_size.y * 0.5f, _size.x, _size.y}; }
    /// Where the object's local plane is drawn (Camera::ScreenPose).
    Affine2D ScreenPose(const Camera& camera) const;
    /// Affine2D::Of the transform, worked out again only when it or a parent changed since.
    const Affine2D& WorldPose() const;

private:
    friend class RenderSystem;

    /// Tells the render system that LocalBounds may have changed.
    void BoundsChanged() const;

    ShapeKind _shape = ShapeKind::Rectangle;
    Vector2 _size{1.0f, 1.0f};
    float _cornerRadius = 0.1f;
    std::vector<Vector2> _points;
    int _sortingOrder = 0;
    float _shade = 0.0f;
    float _outlineWidth = 0.0f;
    Color _outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    const Transform* _transform = nullptr;           // its object's, kept from OnEnable for the per-frame look
    mutable Affine2D _worldPose;                     // Affine2D::Of the transform at _poseVersion
    mutable std::uint64_t _poseVersion = UINT64_MAX; // no transform version has this value
    bool _added = false;                             // in the render system, from OnEnable to OnDisable
    CullGroup* _cullGroup = nullptr;                 // the render system's bound of it and its siblings, if any
    mutable const OutlineGroup* _outlined = nullptr; // Outlined(), looked up at the first draw after a move
    mutable bool _outlinedKnown = false;
};

} // namespace engine
