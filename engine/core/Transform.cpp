/*
 * Stores each placement relative to the parent and works out world values by walking up the parent
 * chain on every call, so nothing has to be refreshed in the children when an ancestor moves.
 * Setters write the local value and call Touch, which raises the counters other layers compare.
 * SetParent ties the rest together: it relinks the child lists or the scene's roots, moves the
 * hierarchy between scenes if needed, restores the world pose, and then wakes or sleeps the
 * objects.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine
{
namespace
{
/// Component-wise v / by, with 0 where by is 0: a flattened axis maps everything to its plane.
Vector3 DivideOrZero(Vector3 v, Vector3 by)
{
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {divide(v.x, by.x), divide(v.y, by.y), divide(v.z, by.z)};
}
} // namespace

void Transform::SetLocalPosition(Vector3 p)
{
    _localPosition = p;
    Touch();
}

Vector3 Transform::Position() const
{
    if (_parent == nullptr)
    {
        return _localPosition;
    }
    // Recurses upwards, since TransformPoint asks the parent for its own Position. A parent at x
    // 10 with scale 2 and no rotation puts local x 3 at 10 + 2 * 3 = 16.
    return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(Vector3 p)
{
    _localPosition = _parent == nullptr ? p : _parent->InverseTransformPoint(p);
    Touch();
}

void Transform::SetLocalRotation(Quaternion q)
{
    _localRotation = q;
    Touch();
}

Quaternion Transform::Rotation() const
{
    return _parent == nullptr ? _localRotation : _parent->Rotation() * _localRotation;
}

void Transform::SetRotation(Quaternion q)
{
    // Rotation is parent * local, so the local part is the parent's inverse times q, in that
    // order.
    _localRotation = _parent == nullptr ? q : _parent->Rotation().Inverse() * q;
    Touch();
}

void Transform::SetLocalScale(Vector3 s)
{
    _localScale = s;
    Touch();
}

Vector3 Transform::LossyScale() const
{
    return _parent == nullptr ? _localScale : Vector3::Scale(_parent->LossyScale(), _localScale);
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    Vector3 scale = LossyScale();
    // Undoes TransformPoint in reverse: position, then rotation, then scale. With the parent at x
    // 10 and scale 2, world x 16 gives 6, then 3.
    Vector3 unrotated = Rotation().Inverse() * (world - Position());
    return DivideOrZero(unrotated, scale);
}

std::uint64_t Transform::Version() const
{
    // Summing the counts lets a change to an ancestor show here without visiting its descendants:
    // own 3 under a parent at 10 reads 13, and 14 once the parent moves.
    std::uint64_t v = _version;
    for (const Transform* p = _parent; p != nullptr; p = p->_parent)
    {
        v += p->_version;
    }
    return v;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    // A parent that is this transform or one of its descendants would close a loop, and the walks
    // up the chain would never end.
    if (parent == _parent || parent == this || (parent != nullptr && parent->IsChildOf(*this)))
    {
        return;
    }
    // Read before any relinking, because all of these are derived from the old parent chain.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    const bool wasActive = GetGameObject().ActiveInHierarchy();
    const std::uint64_t versionBefore = Version();

    Scene* scene = GetGameObject().GetScene();
    if (_parent != nullptr)
    {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        // A child leaving changes the parent's children, not its pose (nor its other children's).
        ++_parent->_childrenVersion;
    }
    else if (scene != nullptr)
    {
        scene->RemoveRoot(GetGameObject());
    }
    // Must be set before MoveHierarchyTo, which takes a transform without a parent for a root and
    // would list it among the target's roots.
    _parent = parent;
    if (_parent != nullptr)
    {
        _parent->_children.push_back(this);
        Scene* parentScene = _parent->GetGameObject().GetScene();
        if (parentScene != scene && parentScene != nullptr && scene != nullptr)
        {
            scene->MoveHierarchyTo(GetGameObject(), *parentScene);
        }
    }
    else if (scene != nullptr)
    {
        scene->AddRoot(GetGameObject());
    }

    if (worldPositionStays)
    {
        // The setters convert through the new parent, already linked above.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = _parent != nullptr ? _parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent of scale 2 gives local 3. On an axis where the parent's
        // scale is 0 the local scale becomes 0.
        _localScale = DivideOrZero(worldScale, parentScale);
    }
    Touch();
    // Version() sums the chain, and the new chain may sum to less than the old one: raise our own
    // count so that the value (and every descendant's) still grows and never repeats.
    const std::uint64_t versionAfter = Version();
    if (versionAfter <= versionBefore)
    {
        // If the value was 13 and the new chain sums to 8, this adds 13 - 8 + 1 = 6, giving 14.
        _version += versionBefore - versionAfter + 1;
    }
    // Moving under an active or an inactive parent switches the hierarchy on or off like SetActive.
    WakeOrSleepAfterMove(wasActive);
    for (const auto& component : GetGameObject().Components())
    {
        component->OnTransformParentChanged();
    }
}

void Transform::WakeOrSleepAfterMove(bool wasActive)
{
    GameObject& object = GetGameObject();
    Scene* scene = object.GetScene();
    const bool nowActive = object.ActiveInHierarchy();
    // Hooks run only in a live scene and only when the move changed the active state; moving
    // between two active parents runs none.
    if (scene == nullptr || !scene->IsLive() || object.IsDestroying() || nowActive == wasActive)
    {
        return;
    }
    if (nowActive)
    {
        Lifecycle::ActivateHierarchy(object);
    }
    else
    {
        Lifecycle::DeactivateHierarchy(object);
    }
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->_parent != nullptr)
    {
        t = t->_parent;
    }
    return *t;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount())
    {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const
{
    for (Transform* child : _children)
    {
        if (child->GetGameObject().Name() == childName)
        {
            return child;
        }
    }
    return nullptr;
}

Transform* Transform::FindPath(std::string_view path) const
{
    const Transform* t = this;
    while (t != nullptr && !path.empty())
    {
        auto slash = path.find('/');
        // Each step takes the first child of that name and does not go back to try a later one:
        // with two children "Body", only the first is searched for "ArmL".
        t = t->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const
{
    if (_parent == nullptr)
    {
        Scene* scene = GetGameObject().GetScene();
        // The position among the scene's roots; an object without a scene counts as 0.
        return scene != nullptr ? scene->RootIndexOf(GetGameObject()) : 0;
    }
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (_parent == nullptr)
    {
        if (Scene* scene = GetGameObject().GetScene())
        {
            scene->SetRootIndex(GetGameObject(), index);
        }
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts the siblings without this one, and values out of range go to the nearest
    // end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    // The order of the children, not the pose of any of them.
    ++_parent->_childrenVersion;
}

void Transform::SetAsLastSibling()
{
    // Far above any real child count, so the clamp in SetSiblingIndex turns it into the last
    // place.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // Starts at this transform itself, so a transform counts as its own child; SetParent's loop
    // check builds on this walk.
    for (const Transform* t = this; t != nullptr; t = t->_parent)
    {
        if (t == &ancestor)
        {
            return true;
        }
    }
    return false;
}

void Transform::CopyPlacementFrom(const Transform& other)
{
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
    // The other transform's counters are not copied: this one's own count rises, so its version
    // keeps growing.
    Touch();
}

} // namespace engine
