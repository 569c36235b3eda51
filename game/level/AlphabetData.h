#pragma once

#include "engine/core/Ref.h"
#include "game/level/LetterData.h"

#include <map>

namespace game
{

/// The key-code lookup of the typable letters, filled by the LetterSpawnHandler.
class AlphabetData
{
public:
    static inline std::map<int, engine::Ref<LetterData>> Alphabet;
};

} // namespace game
