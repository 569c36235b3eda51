#include "game/mechanics/CollisionListener.h"

#include "engine/core/GameObject.h"
#include "game/typing/Letter.h"

namespace game
{

void CollisionListener::OnTriggerEnter2D(engine::Collider2D& other)
{
    Letter* letter = other.GetGameObject().GetComponent<Letter>();
    if (letter == nullptr)
    {
        return;
    }
    // Every letter pushes the closing back: the zone shuts only after a quiet spell.
    StopCoroutine(_deactivationRoutine);
    _deactivationRoutine = StartCoroutine(CloseAfterQuietSpell());
    OnCollision.Raise(letter);
}

engine::Routine CollisionListener::CloseAfterQuietSpell()
{
    co_await engine::WaitForSeconds{_deactivationTimer};
    if (_collider2D)
    {
        _collider2D->SetEnabled(false);
    }
}

} // namespace game
