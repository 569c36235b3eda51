/*
 * Decides whether a group of sibling renderers can be left out of a frame. MayShowIn first renews
 * the members' joint bound if it is stale, then has it placed in the world if the parent's version
 * changed, and finally tests it against the view. Where no bound can be had the answer is true, so
 * doubt costs drawing time, not a missing object.
 */
#include "engine/render/CullGroup.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine
{
namespace
{
constexpr float Tolerance = 1e-6f;

bool TurnsInPlane(Quaternion q)
{
    return std::fabs(q.x) <= Tolerance && std::fabs(q.y) <= Tolerance;
}

/// A child's placement in its parent's plane: where Affine2D::Of puts it, relative to the parent.
Affine2D LocalPose(const Transform& transform)
{
    Quaternion rotation = transform.LocalRotation();
    Vector3 scale = transform.LocalScale();
    Vector3 x = rotation * Vector3{scale.x, 0.0f, 0.0f};
    Vector3 y = rotation * Vector3{0.0f, scale.y, 0.0f};
    return {transform.LocalPosition().XY(), x.XY(), y.XY()};
}

/// Grows a rectangle a little beyond the rounding of two ways of placing the same shape.
Rect WithSlack(const Rect& r)
{
    // Rounding error grows with position and size, so the slack does too: 9 by 10 at the origin
    // gives 1e-4 * 20 = 0.002 a side.
    float slack = 1e-4f * (1.0f + std::fabs(r.x) + std::fabs(r.y) + r.width + r.height);
    return {r.x - slack, r.y - slack, r.width + 2.0f * slack, r.height + 2.0f * slack};
}
} // namespace

void CullGroup::Add(Renderer& renderer)
{
    _members.push_back(&renderer);
    _boundsKnown = false;
}

void CullGroup::Remove(Renderer& renderer)
{
    std::erase(_members, &renderer);
    _boundsKnown = false;
}

void CullGroup::Rebound()
{
    _bounded = false;
    _boundsKnown = true;
    _childrenVersion = _parent->ChildrenVersion();
    // Makes Place run again even under an unmoved parent, as its world rectangle came from the old
    // local bound.
    _poseVersion = UINT64_MAX;
    bool first = true;
    for (const Renderer* member : _members)
    {
        const Transform& transform = member->GetTransform();
        std::optional<Rect> local = member->LocalBounds();
        if (!local || !TurnsInPlane(transform.LocalRotation()))
        {
            // One such member leaves the whole group unbounded; _boundsKnown stays true, so this
            // is not retried until something changes.
            return;
        }
        Rect placed = BoundsOf(Transformed(*local, LocalPose(transform)));
        _localBounds = first ? placed : Union(_localBounds, placed);
        first = false;
    }
    _bounded = true;
}

bool CullGroup::Place()
{
    std::uint64_t version = _parent->Version();
    if (version == _poseVersion)
    {
        return _placed;
    }
    _poseVersion = version;
    Vector3 scale = _parent->LossyScale();
    // The signs count: a parent mirrored to (-1, 1) differs by 2 and is refused.
    _placed = TurnsInPlane(_parent->Rotation()) && std::fabs(scale.x - scale.y) <= Tolerance * std::fabs(scale.x);
    if (_placed)
    {
        _worldBounds = WithSlack(BoundsOf(Transformed(_localBounds, Affine2D::Of(*_parent))));
    }
    return _placed;
}

bool CullGroup::MayShowIn(const Rect& view, int frame)
{
    if (frame == _frame)
    {
        return _mayShow;
    }
    _frame = frame;
    if (!_boundsKnown || _parent->ChildrenVersion() != _childrenVersion)
    {
        Rebound();
    }
    // The order matters: _worldBounds is read only after Place has succeeded.
    _mayShow = !_bounded || !Place() || _worldBounds.Overlaps(view);
    return _mayShow;
}

} // namespace engine
