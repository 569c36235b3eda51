#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace game
{

/// A pad that reverses the gravity of each body touching it, `_delayAfterContact` seconds
/// after the touch, so the body rises. A switch back to typing drops the reversals still
/// waiting; those already made stay.
class AntiGravity : public engine::Component
{
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void StopBehaviour() { StopAllCoroutines(); }

    static void Describe(engine::TypeBuilder<AntiGravity>& type)
    {
        type.Field("_delayAfterContact", &AntiGravity::_delayAfterContact);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Waits, then turns the body's gravity (and its first child's body's) upside down.
    engine::Routine DelayedAction(engine::Ref<engine::Rigidbody2D> body);

    float _delayAfterContact = 0.2f;
};

} // namespace game
