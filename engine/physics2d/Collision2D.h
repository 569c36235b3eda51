#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine
{

/// What a component learns when a collision of its object's collider begins or ends
/// (Component::OnCollisionEnter2D / OnCollisionExit2D). "Other" is the party that was hit.
struct Collision2D
{
    /// The other party's collider.
    Ref<Collider2D> Collider;
    /// The receiving object's own collider.
    Ref<Collider2D> OtherCollider;
    /// The other party's body; null when its collider has no body above it.
    Ref<Rigidbody2D> Rigidbody;
    /// The receiving collider's body, or null.
    Ref<Rigidbody2D> OtherRigidbody;
    /// The other party's object: the object of its body when it has one (a letter whose
    /// colliders sit on children is its root), otherwise the object of its collider.
    Ref<engine::GameObject> GameObject;
    /// The contact point in world space and the contact normal, pointing from the other party
    /// towards the receiver, as they were when the contact began.
    Vector2 Point;
    Vector2 Normal;
    /// How fast the two parties closed in along the normal at that moment, in world units per
    /// second, measured before the step resolved the contact: the strength of the hit.
    float ImpactSpeed = 0.0f;
};

} // namespace engine
