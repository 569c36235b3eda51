#pragma once

#include <map>

namespace game
{

class LetterData;

/// The key-code lookup of the typable letters, filled by the LetterSpawnHandler.
class AlphabetData
{
public:
    static inline std::map<int, LetterData*> Alphabet;
};

} // namespace game
