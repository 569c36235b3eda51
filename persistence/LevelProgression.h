#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "persistence/Saveable.h"

namespace persistence
{

/// A saveable level number (1 and up by edit-time validation, not clamped otherwise). Every
/// write of CurrentLevel raises OnCurrentLevelChanged and saves; the payload is the level as
/// a signed 32-bit little-endian integer.
class LevelProgression : public Saveable
{
public:
    static void Describe(engine::TypeBuilder<LevelProgression>& type);

    int CurrentLevel() const { return _currentLevel; }
    /// Sets the level as given, raises OnCurrentLevelChanged, saves.
    void SetCurrentLevel(int value);
    /// Writes CurrentLevel = current level + 1 (staying at the largest int there).
    void IncreaseLevel();

    /// Writes the payload: the level.
    void WriteData(BinaryWriter& writer) const override;
    /// Reads the payload into the level (no save), then raises OnCurrentLevelChanged.
    void ReadData(BinaryReader& reader) override;

    /// An edit-time change: a level of 0 or less becomes 1, then CurrentLevel is written.
    void OnValidate() override;

    /// Raised with the new level after every write and after a load.
    engine::Event<int> OnCurrentLevelChanged{"OnCurrentLevelChanged"};

private:
    int _currentLevel = 1;
};

} // namespace persistence
