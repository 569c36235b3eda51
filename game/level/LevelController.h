#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"

namespace game
{

/// Sits on the root of every level template: gives the level's typing point and slides the
/// level away when the level change clears it.
class LevelController : public engine::Component
{
public:
    /// Raised once by the level change: the level slides away and the typed letters go.
    engine::Event<> ClearLevel{"LevelController.ClearLevel"};

    /// The world point of the first dot of the level's typing row.
    engine::Vector3 GetTypePosition() const;
    /// Slides the level 50 units down over 1.25 s, then destroys it.
    void DestroyDelayed();

    static void Describe(engine::TypeBuilder<LevelController>& type)
    {
        type.Field("_typePosition", &LevelController::_typePosition);
    }

protected:
    void OnEnable() override { ClearLevel.Subscribe(this, &LevelController::DestroyDelayed); }
    void OnDisable() override { ClearLevel.Unsubscribe(this, &LevelController::DestroyDelayed); }
    void OnDestroy() override;

private:
    engine::Ref<engine::Transform> _typePosition;
};

} // namespace game
