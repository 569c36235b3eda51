/*
 * Scores a clear in two steps: the go key stores what the row held, and the level change compares
 * those dots with the par, records the stars and announces them. The counts are taken at the throw
 * and used unchanged at the clear.
 */
#include "game/presentation/StarScorer.h"

#include "game/level/Actions.h"
#include "game/level/LevelSystem.h"
#include "game/typing/TextAreaHandler.h"

namespace game
{

void StarScorer::OnEnable()
{
    Actions::OnGameState.Subscribe(this, &StarScorer::Thrown);
    Actions::OnLevelChanging.Subscribe(this, &StarScorer::Cleared);
}

void StarScorer::OnDisable()
{
    Actions::OnGameState.Unsubscribe(this, &StarScorer::Thrown);
    Actions::OnLevelChanging.Unsubscribe(this, &StarScorer::Cleared);
}

void StarScorer::Thrown()
{
    LevelSystem* levels = LevelSystem::Instance();
    LevelController* level = levels != nullptr ? levels->CurrentLevelController() : nullptr;
    TextAreaHandler* row = level != nullptr ? level->GetComponent<TextAreaHandler>() : nullptr;
    if (row != nullptr)
    {
        _dotsUsed = row->CurrentSpaceIndex();
        _lettersUsed = row->GetSpawnedLetterCount();
    }
}

void StarScorer::Cleared()
{
    if (!_currentLevel)
    {
        return;
    }
    // The level change has not advanced the index yet: it is the level just cleared.
    _clearedLevel = _currentLevel->CurrentLevel;
    // Without a par asset the par passed is 0.
    _earned = LevelPar::StarsFor(_dotsUsed, _par ? _par->ParOf(_clearedLevel) : 0);
    if (_stars)
    {
        // Recorded before OnScored is raised, so a listener that reads Total() gets this clear
        // counted in.
        _stars->Record(_clearedLevel, _earned);
    }
    OnScored.Raise(_earned);
}

} // namespace game
