/*
 * Funnels increments and edit-time changes through SetCurrentLevel, which stores, notifies and
 * then saves. ReadData assigns the field directly, so loading does not itself write the file back.
 */
#include "persistence/LevelProgression.h"

#include <limits>

namespace persistence
{

void LevelProgression::Describe(engine::TypeBuilder<LevelProgression>& type)
{
    type.Field("currentLevel", &LevelProgression::_currentLevel);
}

void LevelProgression::SetCurrentLevel(int value)
{
    _currentLevel = value;
    // Raised after the field is set, so listeners that read CurrentLevel see the new level.
    OnCurrentLevelChanged.Raise(value);
    Save();
}

void LevelProgression::IncreaseLevel()
{
    // No wrap to a negative level at the top of the int range.
    SetCurrentLevel(_currentLevel == std::numeric_limits<int>::max() ? _currentLevel : _currentLevel + 1);
}

void LevelProgression::WriteData(BinaryWriter& writer) const
{
    writer.WriteInt32(_currentLevel);
}

void LevelProgression::ReadData(BinaryReader& reader)
{
    // Taken as stored: a 0 or negative level is not raised to 1 here.
    _currentLevel = reader.ReadInt32();
    OnCurrentLevelChanged.Raise(_currentLevel);
}

void LevelProgression::OnValidate()
{
    if (_currentLevel <= 0)
    {
        _currentLevel = 1;
    }
    SetCurrentLevel(_currentLevel);
}

} // namespace persistence
