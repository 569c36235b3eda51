#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/CurrentLevelData.h"

#include <vector>

namespace game
{

/// A dancing ragdoll figure whose knock-out ends a level. The first letter touching its
/// trigger zone knocks it out: the explosion plays, the dance stops, the body parts fly off
/// and the figure strikes itself from the level system's list.
class RagdollObjective : public engine::Component
{
public:
    /// Raised once, at knock-out, with the letter's transform and the push power.
    engine::Event<engine::Transform*, float> OnContact{"RagdollObjective.OnContact"};

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool IsKnockedOut() const { return _isDeactivated; }

    static void Describe(engine::TypeBuilder<RagdollObjective>& type)
    {
        type.Field("_explodeParticle", &RagdollObjective::_explodeParticle)
            .Field("_explodePosition", &RagdollObjective::_explodePosition)
            .Field("_explodePower", &RagdollObjective::_explodePower)
            .Field("_ragdollColors", &RagdollObjective::_ragdollColors)
            .Field("_ragdollSprite", &RagdollObjective::_ragdollSprite)
            .Field("_currentLevel", &RagdollObjective::_currentLevel);
    }

protected:
    void Awake() override;

private:
    void DeActivate();
    void ApplyLevelColour();

    engine::Ref<engine::ParticleSystem> _explodeParticle;
    engine::Ref<engine::Transform> _explodePosition;
    float _explodePower = 5.0f;
    std::vector<engine::Color> _ragdollColors;
    engine::Ref<engine::SpriteRenderer> _ragdollSprite;
    engine::Ref<CurrentLevelData> _currentLevel;
    engine::Ref<engine::Animator> _animator;
    bool _isDeactivated = false;
    bool _isCollided = false;
    engine::Ref<engine::Collider2D> _collider2D;
};

} // namespace game
