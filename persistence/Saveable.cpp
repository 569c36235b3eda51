#include "persistence/Saveable.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "persistence/CryptoHelpException.h"
#include "persistence/Encryption.h"
#include "persistence/SavePasswordDefault.h"
#include "persistence/TextEncryption.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace persistence
{
namespace
{
/// Deletes a file the save no longer needs; a failure is reported, not thrown, since the
/// save or load itself went through.
void RemoveQuietly(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error)
    {
        engine::Log::Error("Cannot delete " + path + ": " + error.message());
    }
}

/// The file-name token of an asset name: its text encryption under the save password.
std::string TokenFor(std::string_view assetName)
{
    return TextEncryption::Encrypt(assetName, Saveable::Password());
}

/// Deletes the temporary plain file of a failed load, when it is one: a folder or anything
/// else in its way is not ours to delete.
void RemoveTemp(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
    {
        RemoveQuietly(path);
    }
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
    // The data folder of a first run may not exist yet.
    std::filesystem::create_directories(std::filesystem::path(_tempFilePath).parent_path());
    {
        std::ofstream temp(_tempFilePath, std::ios::binary | std::ios::trunc);
        if (!temp)
        {
            throw std::filesystem::filesystem_error("cannot create temporary save file", _tempFilePath,
                                                    std::error_code(errno, std::generic_category()));
        }
        BinaryWriter writer(temp, _tempFilePath);
        if (writeAction)
        {
            writeAction(writer);
        }
        temp.close();
        if (!temp)
        {
            throw std::filesystem::filesystem_error("cannot write temporary save file", _tempFilePath,
                                                    std::make_error_code(std::errc::io_error));
        }
    }
    engine::Log::Info("Saving..");
    // The container goes beside the save file and replaces it only once it is whole on disk.
    engine::AtomicFile::Replace(_filePath, [this](const std::filesystem::path& container)
                                { Encryption::EncryptFile(_tempFilePath, container, Password()); });
    RemoveQuietly(_tempFilePath);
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
    try
    {
        Encryption::DecryptFile(_filePath, _tempFilePath, Password());
    }
    catch (const CryptoHelpException& damaged)
    {
        // The container failed its own checks: keep it aside, never read it again, start over.
        RemoveTemp(_tempFilePath);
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
        // Reading or writing failed, not the save: it may be whole. Leave it, and write
        // nothing over it until a later load reads it.
        RemoveTemp(_tempFilePath);
        _holdSaves = true;
        engine::Log::Warning(prefix + "File is left as it is; " + Name() +
                             " keeps its values and is not saved in this run.\nError: " + e.what());
        return;
    }
    {
        std::ifstream temp(_tempFilePath, std::ios::binary);
        if (!temp)
        {
            throw std::filesystem::filesystem_error("cannot open temporary save file", _tempFilePath,
                                                    std::error_code(errno, std::generic_category()));
        }
        BinaryReader reader(temp, _tempFilePath);
        if (readAction)
        {
            readAction(reader);
        }
    }
    engine::Log::Info("Loading...");
    RemoveQuietly(_tempFilePath);
}

} // namespace persistence
