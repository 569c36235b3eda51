#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "persistence/Saveable.h"

#include <vector>

namespace game
{

/// The stars the player has earned, the best of each level by level index, kept in an
/// encrypted save file of its own like the frame's level progress. Every better result
/// raises OnChanged and saves; the payload is the number of levels, then each level's stars,
/// as signed 32-bit little-endian integers.
class LevelStars : public persistence::Saveable
{
public:
    static constexpr int MostStars = 3;

    /// The stars of the level with that index; 0 for a level not yet cleared.
    int StarsOf(int levelIndex) const;
    /// Every level's stars together.
    int Total() const;
    /// Keeps `stars` (clamped to 0..MostStars) for the level when it beats what it had, and
    /// saves; a negative index is ignored.
    void Record(int levelIndex, int stars);

    void WriteData(persistence::BinaryWriter& writer) const override;
    /// Reads the payload (no save); a count that cannot fit the payload reads as nothing.
    void ReadData(persistence::BinaryReader& reader) override;

    /// Raised with the new total after every better result and after a load.
    engine::Event<int> OnChanged{"LevelStars.OnChanged"};

    static void Describe(engine::TypeBuilder<LevelStars>& type) { type.Field("_stars", &LevelStars::_stars); }

private:
    std::vector<int> _stars;
};

} // namespace game
