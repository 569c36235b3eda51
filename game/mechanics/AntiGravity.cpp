/*
 * Each collision with an object that carries a Rigidbody2D starts its own delayed coroutine, which
 * then sets that body's gravity scale to -1. The component listens to OnTypeState only while it is
 * enabled, and that event stops the coroutines still waiting.
 */
#include "game/mechanics/AntiGravity.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collision2D.h"
#include "game/level/Actions.h"

namespace game
{
namespace
{
constexpr float Reversed = -1.0f;
}

void AntiGravity::OnEnable()
{
    Actions::OnTypeState.Subscribe(this, &AntiGravity::StopBehaviour);
}

void AntiGravity::OnDisable()
{
    Actions::OnTypeState.Unsubscribe(this, &AntiGravity::StopBehaviour);
}

void AntiGravity::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    engine::GameObject* other = collision.GameObject.Get();
    engine::Rigidbody2D* body = other != nullptr ? other->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (body == nullptr)
    {
        return;
    }
    // One reversal per touch, with no guard: a second touch only sets the same gravity again.
    StartCoroutine(DelayedAction(engine::Ref<engine::Rigidbody2D>(*body)));
}

engine::Routine AntiGravity::DelayedAction(engine::Ref<engine::Rigidbody2D> body)
{
    co_await engine::WaitForSeconds{_delayAfterContact};
    // The body can disappear during the wait, so the reference is tested again before use.
    if (!body)
    {
        co_return;
    }
    // Assigned, not multiplied: a body at scale 3 ends at -1, not at -3.
    body->SetGravityScale(Reversed);
    engine::Audio::Play("pad", 0.8f, 0.05f);
    engine::Transform& t = body->GetTransform();
    // Only child 0 is examined; further children and deeper levels keep their gravity.
    if (t.ChildCount() > 0)
    {
        if (auto* child = t.GetChild(0)->GetGameObject().GetComponent<engine::Rigidbody2D>())
        {
            child->SetGravityScale(Reversed);
        }
    }
}

} // namespace game
