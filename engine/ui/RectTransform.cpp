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

template <class F> void RectTransform::ChangeLayout(F&& change)
{
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    CollectLayout(*this, kept);
    change();
    // Parents first: a child's anchor point depends only on its parent's rectangle, which the
    // parent's own position does not change.
    for (auto& [rect, anchored] : kept)
    {
        rect->SetAnchoredPosition(anchored);
    }
    Touch();
}

// Setting a value the rectangle already has changes nothing, so it costs no walk of the layout.
void RectTransform::SetAnchorMin(Vector2 anchor)
{
    if (anchor != _anchorMin)
    {
        ChangeLayout([&] { _anchorMin = anchor; });
    }
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    if (anchor != _anchorMax)
    {
        ChangeLayout([&] { _anchorMax = anchor; });
    }
}

void RectTransform::SetPivot(Vector2 pivot)
{
    if (pivot != _pivot)
    {
        ChangeLayout([&] { _pivot = pivot; });
    }
}

void RectTransform::SetSizeDelta(Vector2 size)
{
    if (size != _sizeDelta)
    {
        ChangeLayout([&] { _sizeDelta = size; });
    }
}

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size)
{
    ChangeLayout(
        [&]
        {
            _anchorMin = anchorMin;
            _anchorMax = anchorMax;
            _pivot = pivot;
            _sizeDelta = size;
        });
}

Rect RectTransform::ParentRect() const
{
    if (auto* parent = ComponentCast<RectTransform>(Parent()))
    {
        return parent->GetRect();
    }
    return {};
}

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
    return GetRect().Contains(InverseTransformPoint(Vector3{point.x, point.y, Position().z}).XY());
}

void RectTransform::CopyPlacementFrom(const Transform& other)
{
    Transform::CopyPlacementFrom(other);
    if (auto* rect = dynamic_cast<const RectTransform*>(&other))
    {
        _anchorMin = rect->_anchorMin;
        _anchorMax = rect->_anchorMax;
        _pivot = rect->_pivot;
        _sizeDelta = rect->_sizeDelta;
    }
}

} // namespace engine
