/*
 * Looks up a level's par and rates a win against it.
 */
#include "game/level/LevelPar.h"

namespace game
{

int LevelPar::ParOf(int levelIndex) const
{
    return levelIndex >= 0 && levelIndex < static_cast<int>(ShortestWinDots.size())
               ? ShortestWinDots[static_cast<std::size_t>(levelIndex)]
               : 0;
}

int LevelPar::StarsFor(int usedDots, int parDots)
{
    // Whole-number form of 1.5 times par: for par 5, 7 dots give 14 <= 15, 8 give 16.
    if (parDots <= 0 || 2 * usedDots <= 3 * parDots)
    {
        return 3;
    }
    return usedDots <= 3 * parDots ? 2 : 1;
}

} // namespace game
