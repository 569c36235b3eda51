#pragma once

namespace frame
{

/// Owns the preference key "CurrentLevel": the application frame's one-based level number,
/// which picks the game scene, names the analytics events and fills the level counter. It is
/// a number of its own; the game's zero-based level index lives under another key.
class PreferenceManager
{
public:
    static constexpr const char* CurrentLevelKey = "CurrentLevel";
    static constexpr int DefaultLevel = 1;

    /// The stored level number, or 1 when nothing is stored.
    static int CurrentLevel();
    /// Stores `targetValue` as the level number; the store's own writing applies.
    static void SetCurrentLevel(int targetValue);
};

} // namespace frame
