/*
 * Plays one level per load of the scene. Awake reads the saved index and spawns that level's
 * template; targets sign in through AssignObjective and out through RemoveObjective, and once none
 * is left a coroutine announces the change, clears the level, advances and saves the index and
 * reloads the scene. The next level is spawned by the Awake that follows, not swapped in place, so
 * the index must be in the preference store and the load type in PersistentLevelController before
 * a reload. The load type decides whether the level drops in or just waits out the same delay.
 */
#include "game/level/LevelSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "game/level/Actions.h"
#include "game/targets/RagdollObjective.h"

#include <algorithm>

namespace game
{
namespace
{
constexpr float DropHeight = 30.0f;
constexpr float ClearDelay = 1.0f;
constexpr float ReloadDelay = 2.3f;
} // namespace

// The index has to be loaded before the spawn, which picks its template by it.
void LevelSystem::Awake()
{
    engine::Singleton<LevelSystem>::Awake();
    LoadCurrentLevelIndex();
    SpawnInitLevel();
}

void LevelSystem::OnEnable()
{
    Actions::OnTypeState.Subscribe(this, &LevelSystem::ResetTimerCondition);
    Actions::OnTypeState.Subscribe(this, &LevelSystem::LoadWithoutIncreaseLevel);
}

void LevelSystem::OnDisable()
{
    Actions::OnTypeState.Unsubscribe(this, &LevelSystem::ResetTimerCondition);
    Actions::OnTypeState.Unsubscribe(this, &LevelSystem::LoadWithoutIncreaseLevel);
}

void LevelSystem::OnDestroy()
{
    if (_currentLevelController)
    {
        // The drop-in tween is bound to the level, but its callback captures this system. Killing
        // it here keeps the callback from reaching a destroyed system while the level still lives.
        engine::Tweens::Kill(_currentLevelController->GetTransform(), false);
    }
}

void LevelSystem::AssignObjective(RagdollObjective& target)
{
    // Targets that sign in during a level change are not counted, and the search below keeps a
    // target that signs in twice from counting twice.
    if (_isLevelChanging)
    {
        return;
    }
    engine::Ref<RagdollObjective> ref(target);
    if (std::find(_currentObjectives.begin(), _currentObjectives.end(), ref) == _currentObjectives.end())
    {
        _currentObjectives.push_back(ref);
    }
}

void LevelSystem::RemoveObjective(RagdollObjective& target, bool, float)
{
    engine::Ref<RagdollObjective> ref(target);
    auto it = std::find(_currentObjectives.begin(), _currentObjectives.end(), ref);
    if (it != _currentObjectives.end())
    {
        _currentObjectives.erase(it);
    }
    // Must come after the erase, so that removing the last target finds the list empty. A target
    // that was not in the list still triggers the check.
    CheckObjectiveCount();
    if (_timerConditionMet)
    {
        CheckObjectiveCount();
    }
}

void LevelSystem::CheckObjectiveCount()
{
    if (_currentObjectives.empty())
    {
        StartNextLevel();
    }
}

void LevelSystem::StartNextLevel()
{
    // LevelChange puts the flag up, so further removals during the change cannot advance the index
    // a second time.
    if (!_isLevelChanging)
    {
        StartCoroutine(LevelChange());
    }
}

engine::Routine LevelSystem::LevelChange()
{
    engine::PendingWork change;
    _isLevelChanging = true;
    Actions::OnLevelChanging.Raise();
    co_await engine::WaitForSeconds{_nextSceneDelay};

    // Set ahead of the reload, because SpawnInitLevel reads it when the scene comes up again.
    PersistentLevelController::ESceneLoadType = ESceneLoadType::transition;
    co_await engine::WaitForSeconds{ClearDelay};

    if (_currentLevelController)
    {
        _currentLevelController->ClearLevel.Raise();
    }
    IncreaseLevel();
    SaveCurrentLevelIndex();
    Actions::OnLevelEnd.Raise();
    // The 2.3 s outlast the 1.25 s that LevelController takes to slide the cleared level away, so
    // the slide can finish before the scene is replaced.
    co_await engine::WaitForSeconds{ReloadDelay};

    ReloadActiveScene();
}

void LevelSystem::GetPreviousLevel()
{
    // The first level has no previous one: stay on it rather than leave the level list.
    if (_currentLevelData->CurrentLevel <= 0)
    {
        engine::Log::Warning("Already at the first level; the previous-level operation stays on level 0");
        _currentLevelData->CurrentLevel = 0;
    }
    else
    {
        --_currentLevelData->CurrentLevel;
    }
    SaveCurrentLevelIndex();
    ReloadActiveScene();
}

void LevelSystem::GetNextLevel()
{
    PersistentLevelController::ESceneLoadType = ESceneLoadType::transition;
    int last = levelData->Count() - 1;
    // Wraps to the first level: with 10 levels, 8 goes to 9 and 9 goes to 0. IncreaseLevel wraps
    // to 1 instead.
    _currentLevelData->CurrentLevel = _currentLevelData->CurrentLevel < last ? _currentLevelData->CurrentLevel + 1 : 0;
    SaveCurrentLevelIndex();
    ReloadActiveScene();
}

// Replays the same level: the index is neither changed nor saved, and the reload type spares the
// player the drop-in.
void LevelSystem::LoadWithoutIncreaseLevel()
{
    PersistentLevelController::ESceneLoadType = ESceneLoadType::reload;
    ReloadActiveScene();
}

// Both ways of arriving end here, the drop-in tween and the timed call, so OnLevelChangingEnds
// follows either kind of load.
void LevelSystem::DelayedLevelChanging()
{
    _arriving.reset();
    Actions::OnLevelChangingEnds.Raise();
}

engine::Routine LevelSystem::StartDelayedLevelEndTimer(float cd)
{
    co_await engine::WaitForSeconds{cd};
    _timerConditionMet = false;
}

// With the toggle on, the shared index moves within the level list; with it off, _levelIndex leads
// and the shared index copies it. In a list of one level the wrap gives 1, which ValidLevelIndex
// brings back to 0 at the next spawn.
void LevelSystem::IncreaseLevel()
{
    if (_editModeToggle)
    {
        int last = levelData->Count() - 1;
        // After the last level play continues with the second: the tutorial is played once.
        _currentLevelData->CurrentLevel =
            _currentLevelData->CurrentLevel < last ? _currentLevelData->CurrentLevel + 1 : 1;
    }
    else
    {
        ++_levelIndex;
        _currentLevelData->CurrentLevel = _levelIndex;
    }
}

void LevelSystem::SaveCurrentLevelIndex()
{
    engine::PreferenceStore::SetInt(LEVEL_NUMBER, _currentLevelData->CurrentLevel);
}

void LevelSystem::LoadCurrentLevelIndex()
{
    // A player without a saved level starts at index 0.
    _currentLevelData->CurrentLevel = engine::PreferenceStore::GetInt(LEVEL_NUMBER, 0);
}

void LevelSystem::SpawnInitLevel()
{
    SpawnLevel(_editModeToggle ? _currentLevelData->CurrentLevel : _levelIndex,
               PersistentLevelController::ESceneLoadType);
}

// With 5 levels, index 7 gives 4 and index -2 gives 0. The inner max keeps the upper bound from
// falling below the lower one when the list is empty.
int LevelSystem::ValidLevelIndex(int index) const
{
    int count = levelData->Count();
    if (index >= 0 && index < count)
    {
        return index;
    }
    // A saved index outside the list (the list got shorter, or a bad save): play the nearest
    // existing level and keep the save in step with what is played.
    int nearest = std::clamp(index, 0, std::max(0, count - 1));
    engine::Log::Warning("Level index " + std::to_string(index) + " is outside the level list (" +
                         std::to_string(count) + " levels); playing level " + std::to_string(nearest));
    return nearest;
}

void LevelSystem::SpawnLevel(int index, ESceneLoadType loadType)
{
    // Without templates nothing is spawned and no arrival begins, so OnLevelChangingEnds is not
    // raised.
    if (!levelData || levelData->Count() == 0)
    {
        engine::Log::Error("LevelSystem on '" + GetGameObject().Name() + "' has no level templates to spawn");
        return;
    }
    int valid = ValidLevelIndex(index);
    // The correction is saved only when the shared index chose the level; otherwise the index came
    // from _levelIndex and the store is left alone.
    if (valid != index && _editModeToggle)
    {
        _currentLevelData->CurrentLevel = valid;
        SaveCurrentLevelIndex();
    }
    // A level started afresh draws the same random numbers (its figures' dances, which shape how
    // a knocked-out figure falls) as in a new process, whatever was played before it; a reload
    // goes on from there, as it does in a new process.
    if (loadType == ESceneLoadType::transition)
    {
        engine::Random::Restart();
    }
    const engine::Ref<engine::Template>& levelTemplate = levelData->LevelControllers[static_cast<std::size_t>(valid)];
    engine::GameObject& level = engine::Instantiate(*levelTemplate);
    _currentLevelController = level.GetComponent<LevelController>();
    // The level is arriving until its drop-in or settle delay ends with OnLevelChangingEnds.
    _arriving.emplace();
    // The targets registered while the level was created; the line tells a run's trace what stands.
    engine::Log::Info("Level " + std::to_string(valid) + " spawned (" +
                      (loadType == ESceneLoadType::transition ? "transition" : "reload") + ") with " +
                      std::to_string(_currentObjectives.size()) + " targets standing");

    if (loadType == ESceneLoadType::transition)
    {
        engine::Transform& t = level.GetTransform();
        // The resting height is read before the tween moves the level. A level resting at 0 starts
        // at 30, and OutBack carries it slightly past 0 before it settles.
        float restY = t.Position().y;
        engine::Tweens::MoveY(t, restY, _levelTransitionDelay)
            .From(restY + DropHeight)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([this] { DelayedLevelChanging(); });
    }
    else
    {
        Invoke("DelayedLevelChanging", _levelTransitionDelay);
    }
}

void LevelSystem::ReloadActiveScene()
{
    // Loading the active scene by its own build index starts it afresh, and that is what brings up
    // the level chosen beforehand.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().BuildIndex());
}

} // namespace game
