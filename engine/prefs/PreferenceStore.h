#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine
{

/// The key-value preference store of integers, kept in one file ("prefs.json") in the
/// application's persistent data folder.
///
/// The values held in memory are the current run's (RuntimeContext), since the file holds what
/// lasts: each runtime reads the store on its first use, and again whenever
/// Application::PersistentDataPath() has changed since (a run or a test may point the engine at another folder). Every
/// change writes the whole file at once through AtomicFile, so a crash leaves either the old store or the new one on
/// disk, never a half-written file. A damaged store is not fatal: a warning names the file, the damaged file is moved
/// aside as "prefs.json.corrupt" (an earlier one is kept: AtomicFile::MoveAside) and the store starts from defaults. A
/// store that cannot be read (an error of the file system, not of its contents) is left as it is: the values start from
/// defaults and changes stay in memory, so the progress it holds is never written over. A store that cannot be written
/// logs an error and keeps its values in memory. Main thread only.
class PreferenceStore
{
public:
    /// The value stored under `key`, or `defaultValue` when the key is absent.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Stores `value` under `key`, writes the store and records a "prefs" trace entry.
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    /// Removes `key` (and writes the store) when present; an absent key is ignored.
    static void DeleteKey(std::string_view key);
    /// Removes every key and writes the empty store.
    static void DeleteAll();

    /// Drops the values held in memory; the next call reads the store from disk again.
    static void Reload();
    /// The store's file in the current persistent data folder.
    static std::filesystem::path FilePath();

    /// The file name of the store inside the data folder.
    static constexpr const char* FileName = "prefs.json";
};

} // namespace engine
