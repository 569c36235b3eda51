#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/targets/Objective.h"
#include "game/targets/ObjectivePieces.h"

namespace game
{

/// A square target whose three pieces bob outwards and back until something enters its zone;
/// each contact blows them a further 30 units apart with a burst, re-arming brings them back.
class SquareObjectiveAnimation : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<SquareObjectiveAnimation>& type)
    {
        type.Field("_upSide", &SquareObjectiveAnimation::_upSide)
            .Field("_rightSide", &SquareObjectiveAnimation::_rightSide)
            .Field("_leftSide", &SquareObjectiveAnimation::_leftSide)
            .Field("_offset", &SquareObjectiveAnimation::_offset)
            .Field("_destroyParticle", &SquareObjectiveAnimation::_destroyParticle);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { _pieces.Stop(); }

private:
    /// The first body entered the armed zone.
    void KnockedOut();
    void DestroyAnimation();
    void ReloadAnimations();

    engine::Ref<Objective> _connectedObjective;
    engine::Ref<engine::Transform> _upSide;
    engine::Ref<engine::Transform> _rightSide;
    engine::Ref<engine::Transform> _leftSide;
    float _offset = 0.1f;
    engine::Ref<engine::ParticleSystem> _destroyParticle;
    ObjectivePieces _pieces;
};

} // namespace game
