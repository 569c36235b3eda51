/*
 * Forwards two parameterless button operations to the LevelSystem singleton and does nothing when
 * no instance exists at that moment.
 */
#include "game/level/TestUI.h"

#include "game/level/LevelSystem.h"

namespace game
{

void TestUI::PreviousLevel()
{
    if (LevelSystem* levelSystem = LevelSystem::Instance())
    {
        levelSystem->GetPreviousLevel();
    }
}

void TestUI::NextLevel()
{
    if (LevelSystem* levelSystem = LevelSystem::Instance())
    {
        levelSystem->GetNextLevel();
    }
}

} // namespace game
