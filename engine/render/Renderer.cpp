/*
 * Holds a renderer's shape settings and turns them, with its object's transform, into painter
 * calls. Enabling adds it to the current RenderSystem and disabling removes it, both skipped when
 * there is none. Setters that can alter the local box report it through BoundsChanged, while a
 * parent change drops the remembered outline group and asks for regrouping. Draw and DrawOutline
 * share ScreenPose, which for a front camera builds on the same cached world pose that MayShowIn
 * tests.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CullGroup.h"
#include "engine/render/OutlineGroup.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine
{

void Renderer::Describe(TypeBuilder<Renderer>& type)
{
    type.Field("_shape", &Renderer::_shape)
        .Field("_size", &Renderer::_size)
        .Field("_cornerRadius", &Renderer::_cornerRadius)
        .Field("_points", &Renderer::_points)
        .Field("_sortingOrder", &Renderer::_sortingOrder)
        .Field("_shade", &Renderer::_shade)
        .Field("_outlineWidth", &Renderer::_outlineWidth)
        .Field("_outlineColor", &Renderer::_outlineColor);
}

void Renderer::SetShape(ShapeKind shape)
{
    _shape = shape;
    BoundsChanged();
}

void Renderer::SetSize(Vector2 size)
{
    _size = size;
    BoundsChanged();
}

void Renderer::SetPoints(std::vector<Vector2> points)
{
    _points = std::move(points);
    BoundsChanged();
}

void Renderer::SetOutline(float width, Color color)
{
    _outlineWidth = width;
    _outlineColor = color;
    BoundsChanged();
}

// Does nothing while the renderer has no cull group. Any new setter that feeds LocalBounds must
// call this after storing its value.
void Renderer::BoundsChanged() const
{
    if (_cullGroup != nullptr)
    {
        _cullGroup->BoundsChanged();
    }
}

void Renderer::SetSortingOrder(int order)
{
    if (order == _sortingOrder)
    {
        return;
    }
    // Stored before the system is told, so SortingOrder() already gives the new value during that
    // call.
    _sortingOrder = order;
    if (RenderSystem* render = RenderSystem::Current())
    {
        render->SortingOrderChanged();
    }
}

void Renderer::OnEnable()
{
    _transform = &GetTransform();
    _outlinedKnown = false;
    if (RenderSystem* render = RenderSystem::Current())
    {
        render->AddRenderer(*this);
    }
}

void Renderer::OnDisable()
{
    if (RenderSystem* render = RenderSystem::Current())
    {
        render->RemoveRenderer(*this);
    }
}

void Renderer::OnTransformParentChanged()
{
    _outlinedKnown = false;
    if (RenderSystem* render = RenderSystem::Current())
    {
        render->RegroupRenderer(*this);
    }
}

void Renderer::Draw(Painter& painter, const Camera& camera) const
{
    painter.DrawShape(Description(), LocalRect(), ScreenPose(camera), FillColor(), _shade);
}

void Renderer::DrawOutline(Painter& painter, const Camera& camera) const
{
    if (_outlineWidth > 0.0f)
    {
        // Under a see-through fill a filled outline would show through: only its band is drawn.
        painter.DrawShapeOutline(Description(), LocalRect(), ScreenPose(camera), _outlineWidth, _outlineColor,
                                 FillColor().a < 1.0f);
    }
}

const OutlineGroup* Renderer::Outlined() const
{
    // Looked up when first drawn rather than when enabled: an object made from a template may
    // enable its children's renderers before its own components are all in place.
    if (!_outlinedKnown)
    {
        // A separate flag marks the answer as known, so finding no group is remembered too and the
        // walk up the parents is not repeated at each call.
        _outlined = nullptr;
        for (const Transform* t = &GetTransform(); t != nullptr && _outlined == nullptr; t = t->Parent())
        {
            _outlined = t->GetGameObject().GetComponent<OutlineGroup>();
        }
        _outlinedKnown = true;
    }
    return _outlined;
}

std::optional<Rect> Renderer::LocalBounds() const
{
    // Starting from the rectangle means polygon points can only widen the box, and an empty list
    // leaves it as it is.
    Vector2 low = LocalRect().Min();
    Vector2 high = LocalRect().Max();
    if (_shape == ShapeKind::ConvexPolygon)
    {
        for (Vector2 p : _points)
        {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    float grow = std::max(_outlineWidth, 0.0f);
    // Both sides grow, hence twice the width: size 2 x 1 with outline 0.1 gives origin (-1.1,
    // -0.6) and size 2.2 x 1.2. A negative width counts as none.
    return Rect{low.x - grow, low.y - grow, high.x - low.x + 2.0f * grow, high.y - low.y + 2.0f * grow};
}

bool Renderer::MayShowIn(const Rect& view) const
{
    std::optional<Rect> local = LocalBounds();
    // Without local bounds the answer is true and no pose is worked out.
    return !local || BoundsOf(Transformed(*local, WorldPose())).Overlaps(view);
}

Affine2D Renderer::ScreenPose(const Camera& camera) const
{
    if (camera.View() != CameraView::Front)
    {
        return camera.ScreenPose(GetTransform());
    }
    return camera.WorldToScreen(WorldPose());
}

const Affine2D& Renderer::WorldPose() const
{
    // Before the first OnEnable the kept pointer is still null, so the transform is looked up
    // instead.
    const Transform& transform = _transform != nullptr ? *_transform : GetTransform();
    std::uint64_t version = transform.Version();
    if (version != _poseVersion)
    {
        _worldPose = Affine2D::Of(transform);
        _poseVersion = version;
    }
    return _worldPose;
}

} // namespace engine
