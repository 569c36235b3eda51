#pragma once

#include "engine/core/PendingWork.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/TypeBuilder.h"
#include "game/level/CurrentLevelData.h"
#include "game/level/LevelController.h"
#include "game/level/LevelData.h"
#include "game/level/PersistentLevelController.h"

#include <optional>
#include <string>
#include <vector>

namespace game
{

class RagdollObjective;

/// The spine of a game scene: spawns the saved level, keeps the list of standing ragdoll
/// targets and, when the last one falls, runs the level change that ends in a reload of the
/// game scene on the next level. A return to typing reloads the scene on the same level.
class LevelSystem : public engine::Singleton<LevelSystem>
{
public:
    using ESceneLoadType = game::ESceneLoadType;
    static constexpr const char* LEVEL_NUMBER = "levelindex";

    LevelController* CurrentLevelController() const { return _currentLevelController.Get(); }

    void AssignObjective(RagdollObjective& target);
    void RemoveObjective(RagdollObjective& target, bool hasTimer, float countDownTime);
    void GetPreviousLevel();
    void GetNextLevel();
    void LoadWithoutIncreaseLevel();
    void ResetTimerCondition() { _timerConditionMet = true; }
    void DelayedLevelChanging();
    /// Waits cd seconds, then clears the timer condition; nothing in the game starts it.
    engine::Routine StartDelayedLevelEndTimer(float cd);

    int ObjectiveCount() const { return static_cast<int>(_currentObjectives.size()); }
    /// How many levels the level list holds.
    int LevelCount() const { return levelData ? levelData->Count() : 0; }
    bool IsLevelChanging() const { return _isLevelChanging; }

    static void Describe(engine::TypeBuilder<LevelSystem>& type)
    {
        type.Field("_currentLevelData", &LevelSystem::_currentLevelData)
            .Field("levelData", &LevelSystem::levelData)
            .Field("_editModeToggle", &LevelSystem::_editModeToggle)
            .Field("_levelIndex", &LevelSystem::_levelIndex)
            .Field("_levelTransitionDelay", &LevelSystem::_levelTransitionDelay)
            .Field("_nextSceneDelay", &LevelSystem::_nextSceneDelay)
            .Method("DelayedLevelChanging", &LevelSystem::DelayedLevelChanging)
            .Method("GetNextLevel", &LevelSystem::GetNextLevel)
            .Method("GetPreviousLevel", &LevelSystem::GetPreviousLevel);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CheckObjectiveCount();
    void StartNextLevel();
    engine::Routine LevelChange();
    void IncreaseLevel();
    void SaveCurrentLevelIndex();
    void LoadCurrentLevelIndex();
    void SpawnInitLevel();
    void SpawnLevel(int index, ESceneLoadType loadType);
    int ValidLevelIndex(int index) const;
    static void ReloadActiveScene();

    engine::Ref<CurrentLevelData> _currentLevelData;
    engine::Ref<LevelData> levelData;
    std::vector<engine::Ref<RagdollObjective>> _currentObjectives;
    bool _editModeToggle = true;
    int _levelIndex = 0;
    bool _timerConditionMet = true;
    engine::Ref<LevelController> _currentLevelController;
    float _levelTransitionDelay = 1.25f;
    float _nextSceneDelay = 1.0f;
    bool _isLevelChanging = false;
    // Held from the spawn of a level until OnLevelChangingEnds: the game has work pending.
    std::optional<engine::PendingWork> _arriving;
};

} // namespace game
