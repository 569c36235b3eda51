#include "persistence/Saveable.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/RegularFile.h"
#include "persistence/CryptoHelpException.h"
#include "persistence/Encryption.h"
#include "persistence/SavePasswordDefault.h"
#include "persistence/TextEncryption.h"

#include <cstdlib>
#include <sstream>
#include <system_error>
#include <utility>

namespace persistence
{
namespace
{
/// The file-name token of an asset name: its text encryption under the save password.
std::string TokenFor(std::string_view assetName)
{
    return TextEncryption::Encrypt(assetName, Saveable::Password());
}

std::filesystem::path TempFileName(const std::string& token)
{
    return "temp" + token;
}
} // namespace

std::string Saveable::Password()
{
    if (const char* value = std::getenv(PasswordVariable); value != nullptr && *value != '\0')
    {
        return value;
    }
    return std::string(reinterpret_cast<const char*>(DefaultSavePassword), sizeof DefaultSavePassword);
}

std::filesystem::path Saveable::SaveFilePathFor(std::string_view assetName, const std::filesystem::path& folder)
{
    return folder / TokenFor(assetName);
}

std::filesystem::path Saveable::TempFilePathFor(std::string_view assetName, const std::filesystem::path& folder)
{
    return folder / TempFileName(TokenFor(assetName));
}

void Saveable::Initialize(const std::string& s)
{
    const std::filesystem::path folder = engine::Application::PersistentDataPath();
    // One encryption gives both names.
    const std::string token = TokenFor(s);
    _filePath = (folder / token).string();
    _tempFilePath = (folder / TempFileName(token)).string();
}

void Saveable::OnEnable()
{
    Initialize(Name());
    Load([this](BinaryReader& reader) { ReadData(reader); });
}

void Saveable::RemoveStoredFile()
{
    if (!_filePath.empty())
    {
        // Removing a file that is not there is no error.
        std::filesystem::remove(_filePath);
    }
}

void Saveable::Save(const std::function<void(BinaryWriter&)>& writeAction)
{
    if (_filePath.empty() || _tempFilePath.empty() || _holdSaves)
    {
        return;
    }
    // The payload and its container are built in memory: no plain value touches the disk.
    std::ostringstream payload(std::ios::binary);
    {
        BinaryWriter writer(payload, _filePath);
        if (writeAction)
        {
            writeAction(writer);
        }
    }
    engine::Log::Info("Saving..");
    // str(), not view(): the browser build's libc++ has no ostringstream::view.
    const std::string text = payload.str();
    const Bytes container = Encryption::EncryptBytes(AsBytes(text), Password());
    try
    {
        // The container goes to the temporary file and replaces the save file only once it
        // is whole on disk.
        engine::AtomicFile::Replace(_filePath, _tempFilePath,
                                    [&container](engine::AtomicFile::Writer& temp) { temp.Write(AsText(container)); });
        _saveFailing = false;
    }
    catch (const std::exception& e)
    {
        // A full disk or a read-only folder must not end the game: the value stays in memory,
        // the last good save stays as it is, and the next change tries again.
        if (!std::exchange(_saveFailing, true))
        {
            engine::Log::Warning("Cannot save " + Name() + " (" + e.what() +
                                 "); the value is kept in memory, the last save file is left as it was, and the "
                                 "next change saves again.");
        }
    }
}

void Saveable::Save()
{
    Save([this](BinaryWriter& writer) { WriteData(writer); });
}

void Saveable::Load(const std::function<void(BinaryReader&)>& readAction)
{
    _holdSaves = false;
    std::error_code error;
    if (_filePath.empty() || _tempFilePath.empty() || !std::filesystem::exists(_filePath, error))
    {
        return;
    }
    const std::string prefix = "An error occured while decrypting the saved file for: " + Name() + ". ";
    Bytes content;
    try
    {
        // Decrypted in memory: a save reads whatever the disk's state, and its value is
        // never written out in the clear.
        content = Encryption::DecryptBytes(AsBytes(engine::RegularFile::Read(_filePath)), Password());
    }
    catch (const CryptoHelpException& damaged)
    {
        // The container failed its own checks: keep it aside, never read it again, start over.
        std::string what;
        try
        {
            what = "File is kept as " + engine::AtomicFile::MoveAside(_filePath).string() + ".";
        }
        catch (const std::exception& e)
        {
            // Not moved, so a save would overwrite it: hold saves for this run.
            _holdSaves = true;
            what = "File could not be kept aside (" + std::string(e.what()) + ") and is left as it is; " + Name() +
                   " is not saved in this run.";
        }
        engine::Log::Warning(prefix + what + "\nError: " + damaged.what());
        return;
    }
    catch (const std::exception& e)
    {
        // Reading failed, not the save (or something else, a FIFO say, stands under its
        // name): it may be whole. Leave it, and write nothing over it until a later load
        // reads it.
        _holdSaves = true;
        engine::Log::Warning(prefix + "File is left as it is; " + Name() +
                             " keeps its values and is not saved in this run.\nError: " + e.what());
        return;
    }
    std::istringstream payload(std::string(AsText(content)), std::ios::binary);
    BinaryReader reader(payload, _filePath);
    if (readAction)
    {
        readAction(reader);
    }
    engine::Log::Info("Loading...");
}

} // namespace persistence
