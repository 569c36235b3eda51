#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Application.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Trace.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/RegularFile.h"

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

namespace engine
{
namespace
{
struct Store : ContextState
{
    /// The folder the values were read from; empty until the first read.
    std::optional<std::filesystem::path> folder;
    std::map<std::string, int, std::less<>> values;
    /// Set when the file could not be read: it may hold progress, so nothing is written
    /// over it in this run.
    bool holdWrites = false;
    /// Set while writes fail, so a full disk is reported once, not at every change.
    bool writeFailing = false;
};

Store& TheStore()
{
    return RuntimeContext::Current().State<Store>();
}

std::map<std::string, int, std::less<>> Parse(const std::string& text)
{
    nlohmann::json json = nlohmann::json::parse(text); // throws on malformed text
    if (!json.is_object())
    {
        throw std::runtime_error("expected a JSON object of integer values");
    }
    std::map<std::string, int, std::less<>> values;
    for (const auto& [key, value] : json.items())
    {
        // One value that fails the check rejects the whole file: the map is returned only when
        // complete, so the caller never gets part of it.
        if (!IsInt32(value))
        {
            throw std::runtime_error("expected a 32-bit integer for key \"" + key + "\"");
        }
        values.emplace(key, value.get<int>());
    }
    return values;
}

/// Moves a damaged store aside so it can be looked at later and is not read again.
void MoveAside(const std::filesystem::path& file, const std::string& reason)
{
    std::string text = "Preference store " + file.string() + " is damaged (" + reason + "); starting from defaults";
    // A failed move only changes the text of the warning; the exception stops here and the caller
    // goes on with an empty store.
    try
    {
        text += "; it was moved aside to " + AtomicFile::MoveAside(file).string();
    }
    catch (const std::exception& e)
    {
        text += std::string("; it could not be moved aside: ") + e.what();
    }
    Log::Warning(text);
}

/// Why a file could not be read, in a few words.
std::string ReadFailure(const std::filesystem::filesystem_error& error)
{
    if (const auto* odd = dynamic_cast<const RegularFile::NotRegularFile*>(&error))
    {
        return "it is " + odd->Kind() + ", not a file";
    }
    return error.code().message();
}

void ReadFrom(Store& store, const std::filesystem::path& folder)
{
    store.folder = folder;
    store.values.clear();
    store.holdWrites = false;
    store.writeFailing = false;
    const std::filesystem::path file = folder / PreferenceStore::FileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
    {
        return; // a first run: every key has its default
    }
    std::string text;
    try
    {
        text = RegularFile::Read(file);
    }
    catch (const std::filesystem::filesystem_error& e)
    {
        // Not damage: the file may be whole and hold the player's progress.
        store.holdWrites = true;
        Log::Warning("Cannot read the preference store " + file.string() + " (" + ReadFailure(e) +
                     "); it is left as it is, values start from their defaults and changes are not written in "
                     "this run");
        return;
    }
    try
    {
        store.values = Parse(text);
    }
    catch (const std::exception& e)
    {
        MoveAside(file, e.what());
    }
}

Store& Loaded()
{
    Store& store = TheStore();
    std::filesystem::path folder = Application::PersistentDataPath();
    if (!store.folder || *store.folder != folder)
    {
        ReadFrom(store, folder);
    }
    return store;
}

void Write(Store& store)
{
    const std::filesystem::path file = *store.folder / PreferenceStore::FileName;
    if (store.holdWrites)
    {
        Log::Warning("The preference store " + file.string() +
                     " could not be read; the change is kept in memory only for this run");
        return;
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : store.values)
    {
        json[key] = value;
    }
    try
    {
        AtomicFile::WriteAll(file, json.dump(2) + "\n");
        store.writeFailing = false;
    }
    catch (const std::exception& e)
    {
        // Not fatal for the game: the values stay in memory and the next change tries again.
        if (!std::exchange(store.writeFailing, true))
        {
            Log::Error("Cannot write the preference store " + file.string() + ": " + e.what() +
                       "; the values are kept in memory and written at the next change");
        }
    }
}
} // namespace

int PreferenceStore::GetInt(std::string_view key, int defaultValue)
{
    const Store& store = Loaded();
    auto it = store.values.find(key);
    return it == store.values.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(std::string_view key, int value)
{
    Store& store = Loaded();
    store.values.insert_or_assign(std::string(key), value);
    Trace::Record("prefs", {{"key", key}, {"value", value}});
    Write(store);
}

bool PreferenceStore::HasKey(std::string_view key)
{
    return Loaded().values.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end())
    {
        return;
    }
    store.values.erase(it);
    Write(store);
}

void PreferenceStore::DeleteAll()
{
    Store& store = Loaded();
    store.values.clear();
    Write(store);
}

void PreferenceStore::Reload()
{
    // Only the folder is forgotten. The old values stay until the next Loaded(), whose read
    // replaces them and decides afresh whether writes are held.
    TheStore().folder.reset();
}

std::filesystem::path PreferenceStore::FilePath()
{
    return Application::PersistentDataPath() / FileName;
}

} // namespace engine
