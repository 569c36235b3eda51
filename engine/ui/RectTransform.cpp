/*
 * Works out a rectangle from its parent's rectangle, the anchors, the pivot and the size whenever
 * it is asked, climbing until an ancestor is no RectTransform. The anchored position is measured
 * from a point that moves with this layout. SetLayout therefore records the anchored positions of
 * the subtree, changes the fields and writes the positions back as new local ones.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Affine2D.h"

#include <utility>
#include <vector>

namespace engine
{
namespace
{
// Every rectangle whose layout hangs on root, root first and parents before children.
void CollectLayout(RectTransform& root, std::vector<std::pair<RectTransform*, Vector2>>& out)
{
    out.emplace_back(&root, root.AnchoredPosition());
    for (int i = 0; i < root.ChildCount(); ++i)
    {
        // A child with a plain Transform ends the walk: rectangles under it are laid out in a
        // point at its origin, which this change does not alter.
        if (auto* child = ComponentCast<RectTransform>(root.GetChild(i)))
        {
            CollectLayout(*child, out);
        }
    }
}
} // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& type)
{
    type.Property("_anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("_anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("_pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("_sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("_anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
}

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    SetLayout(anchor, _anchorMax, _pivot, _sizeDelta);
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    SetLayout(_anchorMin, anchor, _pivot, _sizeDelta);
}

void RectTransform::SetPivot(Vector2 pivot)
{
    SetLayout(_anchorMin, _anchorMax, pivot, _sizeDelta);
}

void RectTransform::SetSizeDelta(Vector2 size)
{
    SetLayout(_anchorMin, _anchorMax, _pivot, size);
}

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size)
{
    // Values the rectangle already has change nothing, so they cost no walk of the layout.
    if (anchorMin == _anchorMin && anchorMax == _anchorMax && pivot == _pivot && size == _sizeDelta)
    {
        return;
    }
    // Must be taken while the old values stand, since anchored positions are computed from them.
    // If a parent with pivot 0.5 grows from 100 to 200 wide, a child anchored at x = 1 has its
    // anchor point move from 50 to 100; at anchored x = -10 its local x goes from 40 to 90.
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    CollectLayout(*this, kept);
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _sizeDelta = size;
    // Parents first: a child's anchor point depends only on its parent's rectangle, which the
    // parent's own position does not change.
    for (auto& [rect, anchored] : kept)
    {
        rect->SetAnchoredPosition(anchored);
    }
    Touch();
}

Rect RectTransform::ParentRect() const
{
    if (auto* parent = ComponentCast<RectTransform>(Parent()))
    {
        return parent->GetRect();
    }
    return {};
}

// With split anchors the point lies between them at the pivot's fraction. Anchors 0 and 1 with
// pivot 0.25, in a parent spanning -100 to 100, give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const
{
    Rect parent = ParentRect();
    Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return parent.Min() + Vector2::Scale(parent.Size(), anchor);
}

Vector2 RectTransform::AnchoredPosition() const
{
    return LocalPosition().XY() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    Vector2 p = AnchorReference() + position;
    SetLocalPosition({p.x, p.y, LocalPosition().z});
}

Rect RectTransform::GetRect() const
{
    Rect parent = ParentRect();
    Vector2 size = Vector2::Scale(parent.Size(), _anchorMax - _anchorMin) + _sizeDelta;
    Vector2 min = -Vector2::Scale(size, _pivot);
    return {min.x, min.y, size.x, size.y};
}

Quad RectTransform::WorldCorners() const
{
    return Transformed(GetRect(), Affine2D::Of(*this));
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const
{
    Vector3 scale = LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f)
    {
        return false; // shrunk to nothing: it covers no point
    }
    // The point borrows the element's world z, having no depth of its own, and is tested in local
    // units, where the rectangle is upright and unscaled.
    return GetRect().Contains(InverseTransformPoint(Vector3{point.x, point.y, Position().z}).XY());
}

void RectTransform::CopyPlacementFrom(const Transform& other)
{
    Transform::CopyPlacementFrom(other);
    if (auto* rect = dynamic_cast<const RectTransform*>(&other))
    {
        // Written directly, because SetLayout would rewrite the local position to hold the old
        // anchored one.
        _anchorMin = rect->_anchorMin;
        _anchorMax = rect->_anchorMax;
        _pivot = rect->_pivot;
        _sizeDelta = rect->_sizeDelta;
    }
}

} // namespace engine
