#pragma once

#include "engine/core/Asset.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game
{

/// What a level's stars are measured against: for each level index, the dots of the shortest
/// winning text the solver found (the level ratings), written by the content generator.
class LevelPar : public engine::Asset
{
public:
    std::vector<int> ShortestWinDots;

    /// The shortest win's dots of that level; 0 when the level has not been rated.
    int ParOf(int levelIndex) const;
    /// The stars a win earns that used `usedDots` of the row on a level of that par: 3 up to
    /// one and a half times the par, 2 up to three times it, 1 beyond; 3 for any win of a
    /// level not rated yet, as there is nothing to measure it against.
    static int StarsFor(int usedDots, int parDots);

    static void Describe(engine::TypeBuilder<LevelPar>& type)
    {
        type.Field("ShortestWinDots", &LevelPar::ShortestWinDots);
    }
};

} // namespace game
