#pragma once

#include "engine/core/Affine2D.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <vector>

namespace engine
{

class Renderer;
class Transform;

/// The renderers whose objects share one parent, bounded together so that a frame can leave
/// out a whole group lying off the target without looking at its members (a letter's strokes,
/// a figure's limbs). The bound is kept in the parent's plane and worked out again only when a
/// child of the parent was placed anew or a member's shape changed. It is used only while a
/// member's drawn pose is exactly the parent's pose followed by the member's own: every turn
/// in the game plane and the parent's scale the same along x and y. Otherwise, and when a
/// member draws outside any bound (text, particles), each member answers for itself.
class CullGroup
{
public:
    explicit CullGroup(const Transform& parent) : _parent(&parent) {}

    const Transform& Parent() const { return *_parent; }
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    bool Empty() const { return _members.empty(); }
    /// A member's shape, size or outline changed.
    void BoundsChanged() { _boundsKnown = false; }

    /// False when no member can land inside `view` (world units); true when some may, or when
    /// the group cannot tell. Worked out once per frame: asked again with the same frame
    /// number, it gives the same answer.
    bool MayShowIn(const Rect& view, int frame);

private:
    /// Works out the members' bound in the parent's plane, or learns that there is none.
    void Rebound();
    /// Places the bound in the world after the parent moved; false when it cannot be placed exactly.
    bool Place();

    const Transform* _parent;
    std::vector<Renderer*> _members;
    bool _boundsKnown = false;
    bool _bounded = false; // every member has a bound and turns in the game plane only
    Rect _localBounds;     // in the parent's plane
    std::uint64_t _childrenVersion = 0;
    std::uint64_t _poseVersion = UINT64_MAX; // no transform version has this value
    bool _placed = false;
    Rect _worldBounds;
    int _frame = -1;
    bool _mayShow = true;
};

} // namespace engine
