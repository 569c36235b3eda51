#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/targets/Objective.h"
#include "game/targets/ObjectivePieces.h"

namespace game
{

/// A square target drawn twice, in colour and in gray, one set shown at a time: a contact
/// shows gray and sets the coloured pieces bobbing, a letter in the zone shows the colour,
/// re-arming shows gray and stills the pieces, and the level change bursts and blows the
/// coloured pieces apart behind the gray set.
class ObjectiveSpriteActivator : public engine::Component
{
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Describe(engine::TypeBuilder<ObjectiveSpriteActivator>& type)
    {
        type.Field("_destroyParticle", &ObjectiveSpriteActivator::_destroyParticle)
            .Field("_offset", &ObjectiveSpriteActivator::_offset)
            .Field("_upSide", &ObjectiveSpriteActivator::_upSide)
            .Field("_rightSide", &ObjectiveSpriteActivator::_rightSide)
            .Field("_leftSide", &ObjectiveSpriteActivator::_leftSide)
            .Field("_upSideGray", &ObjectiveSpriteActivator::_upSideGray)
            .Field("_rightSideGray", &ObjectiveSpriteActivator::_rightSideGray)
            .Field("_leftSideGray", &ObjectiveSpriteActivator::_leftSideGray);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { _pieces.Stop(); }

private:
    /// The first body entered the armed zone.
    void KnockedOut();
    void Contact();
    void Reload();
    void LevelEnd();
    /// Shows the coloured set (true) or the gray one (false).
    void EnableDisableSquares(bool coloured);

    engine::Ref<Objective> _connectedObjective;
    engine::Ref<engine::ParticleSystem> _destroyParticle;
    float _offset = 0.1f;
    engine::Ref<engine::Transform> _upSide;
    engine::Ref<engine::Transform> _rightSide;
    engine::Ref<engine::Transform> _leftSide;
    engine::Ref<engine::Transform> _upSideGray;
    engine::Ref<engine::Transform> _rightSideGray;
    engine::Ref<engine::Transform> _leftSideGray;
    ObjectivePieces _pieces;
};

} // namespace game
