#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"

namespace game
{

class Letter;

/// The trigger zone of a gate: reports every letter that enters it and switches itself off
/// once no letter has entered for `_deactivationTimer` seconds. Nothing opens it again; the
/// next scene reload rebuilds it.
class CollisionListener : public engine::Component
{
public:
    /// Raised with each letter whose own object's collider enters the zone.
    engine::Event<Letter*> OnCollision{"CollisionListener.OnCollision"};

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// True until the quiet spell after the last letter has passed.
    bool IsOpen() const { return _collider2D && _collider2D->Enabled(); }

    static void Describe(engine::TypeBuilder<CollisionListener>& type)
    {
        type.Field("_deactivationTimer", &CollisionListener::_deactivationTimer);
    }

protected:
    void Awake() override { _collider2D = GetComponent<engine::Collider2D>(); }

private:
    engine::Routine CloseAfterQuietSpell();

    float _deactivationTimer = 2.0f;
    engine::Ref<engine::Collider2D> _collider2D;
    engine::RoutineHandle _deactivationRoutine;
};

} // namespace game
