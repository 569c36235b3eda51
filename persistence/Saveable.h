#pragma once

#include "engine/core/Asset.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace persistence
{

/// A data asset whose values survive between runs in one encrypted save file of its own.
///
/// The save file is named by the text-encryption token of the asset's name under Password()
/// and lies in the persistent data folder. The payload is encrypted and decrypted in memory,
/// so its value never lies on the disk in the clear. Every save replaces the save file
/// atomically: the container is written to the temporary file "temp" + token beside it
/// (created new and exclusive), flushed to disk and renamed over the save file, so a save
/// that fails part-way leaves the previous save as it was.
class Saveable : public engine::Asset
{
public:
    using engine::Asset::Asset;

    /// The environment variable that overrides the save password at run time.
    static constexpr const char* PasswordVariable = "TYPEDROP_SAVE_PASSWORD";
    /// The key of the file-name tokens and the password of the save containers: the
    /// environment variable PasswordVariable when it is set and not empty, else the default
    /// chosen when the program was built (the CMake setting TYPEDROP_SAVE_PASSWORD).
    /// Never logged or printed.
    static std::string Password();

    /// The save file of an asset named `assetName` in `folder`.
    static std::filesystem::path SaveFilePathFor(std::string_view assetName, const std::filesystem::path& folder);
    /// The temporary file that holds that asset's new container while it saves.
    static std::filesystem::path TempFilePathFor(std::string_view assetName, const std::filesystem::path& folder);

    /// Deletes the save file when Initialize ran and the file exists; the values in memory
    /// stay as they are.
    void RemoveStoredFile();

    /// The save file's full path; empty until Initialize ran.
    const std::string& FilePath() const { return _filePath; }

    /// Writes the asset's payload.
    virtual void WriteData(BinaryWriter& writer) const = 0;
    /// Reads the asset's payload (no save) and raises the asset's change event.
    virtual void ReadData(BinaryReader& reader) = 0;

    /// Sets the file paths from the asset's name and loads its save file through ReadData.
    void OnEnable() override;

protected:
    /// Sets the save-file and temporary-file paths from the asset name `s` and the current
    /// persistent data folder.
    void Initialize(const std::string& s);

    /// Writes the payload through `writeAction`, encrypts it and replaces the save file with
    /// the container. Does nothing before Initialize and while saves are held after a failed
    /// load (see Load). An error of `writeAction` propagates with nothing written. A save the
    /// disk refuses (full, read-only, failing) is not an error of the game: a warning is
    /// logged once until a save succeeds again, the temporary file is removed, the previous
    /// save file stays as it was and the value lives on in memory until the next change
    /// saves it.
    void Save(const std::function<void(BinaryWriter&)>& writeAction);
    /// Saves the payload that WriteData writes.
    void Save();

    /// Decrypts the save file in memory and lets `readAction` read the payload. Does nothing
    /// before Initialize or when there is no save file. Nothing is read when it fails, with
    /// a logged warning: a damaged save file (one that fails the container's checks) is
    /// moved aside as "<token>.corrupt" (AtomicFile::MoveAside) and the next save starts a
    /// fresh one; after an error of reading, or when something other than a regular file
    /// (a FIFO, a folder) stands under the save file's name, it is left as it is and saves
    /// are held (Save does nothing) until a load succeeds, so a save that could not be read
    /// is never overwritten. An error of `readAction` propagates.
    void Load(const std::function<void(BinaryReader&)>& readAction);

private:
    std::string _filePath;
    std::string _tempFilePath;
    /// Set when the last load could not read a save file that may be whole.
    bool _holdSaves = false;
    /// Set while saves fail, so a full disk is reported once, not at every change.
    bool _saveFailing = false;
};

} // namespace persistence
