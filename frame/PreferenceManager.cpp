/*
 * Reads and writes the level number under one shared key; values pass through without a range
 * check.
 */
#include "frame/PreferenceManager.h"

#include "engine/prefs/PreferenceStore.h"

namespace frame
{

int PreferenceManager::CurrentLevel()
{
    return engine::PreferenceStore::GetInt(CurrentLevelKey, DefaultLevel);
}

void PreferenceManager::SetCurrentLevel(int targetValue)
{
    engine::PreferenceStore::SetInt(CurrentLevelKey, targetValue);
}

} // namespace frame
