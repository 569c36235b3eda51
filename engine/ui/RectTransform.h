#pragma once

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"

namespace engine
{

/// The transform of a UI element: a rectangle laid out in its parent's rectangle. UI world
/// space is screen pixels (origin bottom-left, y up), so an element's Position() is a screen
/// point.
///
/// Anchors are fractions of the parent's rectangle: with AnchorMin == AnchorMax the element
/// hangs at one point of the parent and has the size SizeDelta; with different anchors it
/// stretches, its size being the anchored span plus SizeDelta. The pivot (fractions of the
/// element's own rectangle) is the point the element is placed, rotated and scaled by, and
/// AnchoredPosition is the pivot's offset from the anchor point. Under a parent that is no
/// RectTransform the parent rectangle is a point at the parent's origin.
///
/// The local position stays the one source of truth: AnchoredPosition is derived from it, so
/// moving the element by any means (tweens of local or world position included) moves its
/// anchored position too. Changing anchors, pivot or size keeps the anchored positions of
/// the element and of every rectangle below it, as a parent resize should.
class RectTransform : public Transform
{
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    /// Sets anchors, pivot and size at once, keeping anchored positions as each setter does.
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size);
    Vector2 AnchoredPosition() const;
    /// Moves the pivot to that offset from the anchor point; the local z stays.
    void SetAnchoredPosition(Vector2 position);

    /// The rectangle in local units, relative to the pivot.
    Rect GetRect() const;
    /// The corners in UI world space (screen pixels), in Quad order.
    Quad WorldCorners() const;
    /// True when the screen point lies inside the rectangle as placed, rotated and scaled.
    bool ContainsScreenPoint(Vector2 point) const;

    void CopyPlacementFrom(const Transform& other) override;

    static void Describe(TypeBuilder<RectTransform>& type);

private:
    /// The parent's rectangle in the parent's local units, or a point at its origin.
    Rect ParentRect() const;
    /// Where AnchoredPosition is measured from, in the parent's local units.
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

} // namespace engine
