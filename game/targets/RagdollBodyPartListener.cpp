/*
 * Keeps a body part's collider off until the ragdoll objective above it raises OnContact, then
 * turns the part into a dynamic body, pushes it and switches the collider on.
 */
#include "game/targets/RagdollBodyPartListener.h"

#include "engine/core/Transform.h"
#include "game/targets/RagdollObjective.h"

namespace game
{

void RagdollBodyPartListener::Awake()
{
    _collider = GetComponent<engine::Collider2D>();
    if (_collider)
    {
        _collider->SetEnabled(false);
    }
    // OnEnable and OnDisable subscribe through this reference; a part with no such objective above
    // it is never released.
    _ragdollObjective = GetComponentInParent<RagdollObjective>();
    _rb = GetComponent<engine::Rigidbody2D>();
}

void RagdollBodyPartListener::OnEnable()
{
    if (_ragdollObjective)
    {
        _ragdollObjective->OnContact.Subscribe(this, &RagdollBodyPartListener::ReleasePart);
    }
}

void RagdollBodyPartListener::OnDisable()
{
    if (_ragdollObjective)
    {
        _ragdollObjective->OnContact.Unsubscribe(this, &RagdollBodyPartListener::ReleasePart);
    }
}

void RagdollBodyPartListener::ReleasePart(engine::Transform* t, float power)
{
    if (_rb)
    {
        // The type changes before the impulse, because a body that is not dynamic does not respond
        // to forces.
        _rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // Only the direction counts, not the distance: a part 3 right of and 4 above the letter,
        // at equal depth, gets (0.6, 0.8), so power 5 pushes with (3, 4).
        engine::Vector3 away =
            t != nullptr ? (GetTransform().Position() - t->Position()).Normalized() : engine::Vector3{};
        _rb->AddForce({away.x * power, away.y * power}, engine::ForceMode2D::Impulse);
    }
    if (_collider)
    {
        _collider->SetEnabled(true);
    }
}

} // namespace game
