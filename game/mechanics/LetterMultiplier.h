#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/TextRenderer.h"
#include "game/mechanics/CollisionListener.h"

#include <vector>

namespace game
{

class Letter;

/// A gate that multiplies letters: a letter entering its zone shrinks away and, 0.13 s
/// later, one copy of it drops from each exit point, which turns a quarter turn clockwise.
/// Letters arriving while the gate is busy queue up and are copied one after another,
/// `_waitDelay` seconds apart. The label shows the factor, the number of exit points.
class LetterMultiplier : public engine::Component
{
public:
    /// The exit points, in the order copies are made.
    std::vector<engine::Ref<engine::Transform>> _multiplierPoints;

    /// Letters waiting to be copied; the head is the one being copied.
    int QueueLength() const { return static_cast<int>(_passedLetters.size()); }

    static void Describe(engine::TypeBuilder<LetterMultiplier>& type)
    {
        type.Field("_multiplierPoints", &LetterMultiplier::_multiplierPoints)
            .Field("_targetsParent", &LetterMultiplier::_targetsParent)
            .Field("_collisionListener", &LetterMultiplier::_collisionListener)
            .Field("_counterText", &LetterMultiplier::_counterText)
            .Field("_waitDelay", &LetterMultiplier::_waitDelay);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCollided(Letter* letter);
    engine::Routine Multiplication();
    void SpawnLetter(Letter& objectToSpawn, engine::Transform& spawnTransform);

    engine::Ref<engine::Transform> _targetsParent;
    engine::Ref<CollisionListener> _collisionListener;
    engine::Ref<engine::TextRenderer> _counterText;
    float _waitDelay = 0.3f;
    std::vector<engine::Ref<Letter>> _passedLetters;
    /// Every letter the gate has taken. A letter is many colliders on one body, and they may
    /// enter one by one: a collider arriving after its letter was copied must not copy it again.
    std::vector<engine::Ref<Letter>> _takenLetters;
    engine::RoutineHandle _multiplication;
};

} // namespace game
