#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game
{

/// A platform that breaks when a body lands on it: it flashes `_swipeColor` four times, each
/// pause half the one before, then loses its collider and its sprite. A switch back to
/// typing brings both back.
class Destructive : public engine::Component
{
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    /// Switches the collider and the sprite off; the object stays.
    void Destroy();
    /// Switches them on again; a blinking still running ends in Destroy as before.
    void Revive();

    bool IsTriggered() const { return _isTriggered; }

    static void Describe(engine::TypeBuilder<Destructive>& type)
    {
        type.Field("_delayForDestruction", &Destructive::_delayForDestruction)
            .Field("_swipeColor", &Destructive::_swipeColor);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine BlinkingSequence();
    void SetColour(engine::Color colour);

    float _delayForDestruction = 2.0f;
    engine::Ref<engine::Collider2D> _col;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    bool _isTriggered = false;
    engine::Color _currentColor;
    engine::Color _swipeColor{1.0f, 0.3f, 0.3f, 1.0f};
};

} // namespace game
