#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine
{

/// Position, rotation and scale of a GameObject, relative to its parent, and the parent and
/// ordered children. World values are derived from the parent chain on demand.
class Transform : public Component
{
public:
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Vector3 Position() const;
    void SetPosition(Vector3 p);

    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    /// The scale in the world: the product of the local scales up the chain.
    Vector3 LossyScale() const;

    Transform* Parent() const { return _parent; }
    /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    /// When the move switches the object's active-in-hierarchy state, its hierarchy wakes
    /// (Awake, OnEnable) or sleeps (OnDisable, routines stopped) as with SetActive.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    /// The first direct child of that name, or null.
    Transform* Find(std::string_view childName) const;
    /// The descendant at a path of child names ("Body/ArmL"); this transform for "", null when
    /// a name along the way finds nothing.
    Transform* FindPath(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    /// Grows by one with every change of this transform or any ancestor, its own re-parenting
    /// included; lets other layers (physics, drawing) tell whether a pose moved since they last
    /// looked. Children coming, going or changing order leave it (and their siblings') alone.
    std::uint64_t Version() const;
    /// Grows with every change of a direct child's own placement, and when a child comes or
    /// goes; lets drawing keep a bound of the children in this transform's plane.
    std::uint64_t ChildrenVersion() const { return _childrenVersion; }

    /// Copies the local placement for a copy of this transform (derived transforms add theirs).
    virtual void CopyPlacementFrom(const Transform& other);

protected:
    void Touch()
    {
        ++_version;
        if (_parent != nullptr)
        {
            ++_parent->_childrenVersion;
        }
    }

private:
    friend class GameObject;
    friend class Scene;

    void WakeOrSleepAfterMove(bool wasActive);

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _childrenVersion = 0;
    std::uint64_t _version = 0;
};

} // namespace engine
