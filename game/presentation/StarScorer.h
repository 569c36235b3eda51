#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/level/CurrentLevelData.h"
#include "game/level/LevelPar.h"
#include "game/level/LevelStars.h"

namespace game
{

/// Gives a cleared level its stars: the go key notes how many dots and letters of the row the
/// throw used; when the level is cleared (the level change starts), the stars are worked out
/// against the level's par, kept in the saved stars when they beat the level's best, and
/// announced with OnScored.
class StarScorer : public engine::Component
{
public:
    /// The stars of the level just cleared, 0 before a clear.
    int Earned() const { return _earned; }
    /// The level index that was cleared, -1 before a clear.
    int ClearedLevel() const { return _clearedLevel; }
    int DotsUsed() const { return _dotsUsed; }
    int LettersUsed() const { return _lettersUsed; }
    /// Every level's best stars together, this clear included.
    int Total() const { return _stars ? _stars->Total() : 0; }

    /// Raised with the stars earned when a level is cleared.
    engine::Event<int> OnScored{"StarScorer.OnScored"};

    static void Describe(engine::TypeBuilder<StarScorer>& type)
    {
        type.Field("_stars", &StarScorer::_stars)
            .Field("_par", &StarScorer::_par)
            .Field("_currentLevel", &StarScorer::_currentLevel);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Thrown();
    void Cleared();

    engine::Ref<LevelStars> _stars;
    engine::Ref<LevelPar> _par;
    engine::Ref<CurrentLevelData> _currentLevel;
    int _dotsUsed = 0;
    int _lettersUsed = 0;
    int _earned = 0;
    int _clearedLevel = -1;
};

} // namespace game
