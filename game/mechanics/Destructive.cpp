/*
 * The first contact with an object that has a Rigidbody2D sets a flag and starts a coroutine that
 * alternates two colours, then disables the collider and the sprite. Awake caches both components
 * and the sprite's starting colour, which the coroutine puts back after each flash.
 */
#include "game/mechanics/Destructive.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/PendingWork.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/level/Actions.h"

namespace game
{
namespace
{
constexpr int Blinks = 4;
constexpr float FlashTime = 0.15f;
} // namespace

void Destructive::Awake()
{
    _col = GetComponent<engine::Collider2D>();
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (_spriteRenderer)
    {
        _currentColor = _spriteRenderer->GetColor();
    }
}

void Destructive::OnEnable()
{
    Actions::OnTypeState.Subscribe(this, &Destructive::Revive);
}

void Destructive::OnDisable()
{
    Actions::OnTypeState.Unsubscribe(this, &Destructive::Revive);
}

void Destructive::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    engine::GameObject* other = collision.GameObject.Get();
    if (_isTriggered || other == nullptr || other->GetComponent<engine::Rigidbody2D>() == nullptr)
    {
        return;
    }
    // Set before the coroutine starts, so contacts during the blinking return above and cannot
    // start a second sequence.
    _isTriggered = true;
    StartCoroutine(BlinkingSequence());
}

engine::Routine Destructive::BlinkingSequence()
{
    // A platform about to vanish will still change the level: the run is not quiet yet.
    engine::PendingWork breaking;
    // With a starting delay of 2 s the pauses last 1, 0.5, 0.25 and 0.125 s; with four flashes of
    // 0.15 s the platform breaks about 2.5 s after the contact.
    for (int blink = 0; blink < Blinks; ++blink)
    {
        SetColour(_swipeColor);
        engine::Audio::Play("blink", 0.6f);
        co_await engine::WaitForSeconds{FlashTime};
        SetColour(_currentColor);
        // Halved in place, so the blinks come faster and faster.
        _delayForDestruction *= 0.5f;
        co_await engine::WaitForSeconds{_delayForDestruction};
    }
    Destroy();
}

void Destructive::SetColour(engine::Color colour)
{
    if (_spriteRenderer)
    {
        _spriteRenderer->SetColor(colour);
    }
}

void Destructive::Destroy()
{
    if (_col)
    {
        // Only the components are disabled. Deactivating the whole object could run OnDisable and
        // drop the subscription that leads to Revive.
        _col->SetEnabled(false);
    }
    if (_spriteRenderer)
    {
        _spriteRenderer->SetEnabled(false);
    }
}

void Destructive::Revive()
{
    if (_col)
    {
        _col->SetEnabled(true);
    }
    if (_spriteRenderer)
    {
        _spriteRenderer->SetEnabled(true);
    }
}

} // namespace game
