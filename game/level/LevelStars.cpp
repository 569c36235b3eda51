#include "game/level/LevelStars.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <numeric>

namespace game
{
namespace
{
// More levels than any level list will have: a larger count is a damaged payload.
constexpr int MostLevels = 100000;
} // namespace

int LevelStars::StarsOf(int levelIndex) const
{
    return levelIndex >= 0 && levelIndex < static_cast<int>(_stars.size())
               ? _stars[static_cast<std::size_t>(levelIndex)]
               : 0;
}

int LevelStars::Total() const
{
    return std::accumulate(_stars.begin(), _stars.end(), 0);
}

void LevelStars::Record(int levelIndex, int stars)
{
    stars = std::clamp(stars, 0, MostStars);
    if (levelIndex < 0 || levelIndex >= MostLevels || stars <= StarsOf(levelIndex))
    {
        return;
    }
    if (levelIndex >= static_cast<int>(_stars.size()))
    {
        _stars.resize(static_cast<std::size_t>(levelIndex) + 1, 0);
    }
    _stars[static_cast<std::size_t>(levelIndex)] = stars;
    OnChanged.Raise(Total());
    // Into the data folder in use now, which may not be the one the save was read from (the
    // solver gives every play a folder of its own).
    Initialize(Name());
    Save();
}

void LevelStars::WriteData(persistence::BinaryWriter& writer) const
{
    writer.WriteInt32(static_cast<std::int32_t>(_stars.size()));
    for (int stars : _stars)
    {
        writer.WriteInt32(stars);
    }
}

void LevelStars::ReadData(persistence::BinaryReader& reader)
{
    const int count = reader.ReadInt32();
    _stars.clear();
    if (count < 0 || count > MostLevels)
    {
        engine::Log::Warning("LevelStars: the save file holds " + std::to_string(count) +
                             " levels, which no level list has; the stars start from none");
    }
    else
    {
        for (int i = 0; i < count; ++i)
        {
            _stars.push_back(std::clamp(static_cast<int>(reader.ReadInt32()), 0, MostStars));
        }
    }
    OnChanged.Raise(Total());
}

} // namespace game
