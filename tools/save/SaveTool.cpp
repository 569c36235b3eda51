/*
 * Carries out one command of the save tool: printing a save-file name, converting a file to or
 * from a container, or showing a saved 32-bit value. Run picks the command by its name and
 * argument count and passes file work to Convert or Show. Results go to out or the output file,
 * messages to err, and the returned number is the status. Exceptions end in Run as Failure, except
 * that Convert and Show themselves turn an input that is not a regular file into UsageError.
 */
#include "tools/save/SaveTool.h"

#include "engine/core/Application.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/RegularFile.h"
#include "persistence/Encryption.h"
#include "persistence/Saveable.h"
#include "persistence/TextEncryption.h"

#include <filesystem>

namespace tools
{
namespace
{
/// What the tool does with an input or output that is not a regular file.
int Refuse(const std::string& why, std::ostream& err)
{
    err << "typedrop-save: " << why << '\n';
    return SaveTool::UsageError;
}

/// True when `out` exists and is something that can be written but not replaced: a
/// character device (a terminal, /dev/null) or a FIFO (a pipe to another program).
bool WritesInPlace(const std::filesystem::path& out, std::string& refusal)
{
    std::error_code error;
    // This overload reports through error instead of throwing. It follows symbolic links, so a
    // link to a device counts as the device.
    const auto status = std::filesystem::status(out, error);
    if (error || status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::regular)
    {
        return false;
    }
    if (status.type() == std::filesystem::file_type::character || status.type() == std::filesystem::file_type::fifo)
    {
        return true;
    }
    // The caller tells the outcomes apart by this text: false with an empty refusal means the
    // output may be created or replaced, false with a text means it must be left alone.
    refusal = out.string() + " is not a regular file (" +
              (status.type() == std::filesystem::file_type::directory ? "a folder" : "a block device or socket") +
              "); it is not replaced";
    return false;
}
} // namespace

// Run passes out when help was asked for and err after a mistake. The text names the password
// variable but does not print its value.
void SaveTool::PrintUsage(std::ostream& stream)
{
    stream << "Usage:\n"
              "  typedrop-save token NAME                  print the save-file name of the asset NAME\n"
              "  typedrop-save encrypt IN OUT              encrypt the plain file IN into the container OUT\n"
              "  typedrop-save decrypt IN OUT              decrypt the container IN into the plain file OUT\n"
              "  typedrop-save show NAME [--data-dir DIR]  print the 32-bit value in the save file of NAME\n"
              "  typedrop-save --help                      print this text\n"
              "\n"
              "The password is the one the game was built with, or the value of the environment\n"
              "variable "
           << persistence::Saveable::PasswordVariable
           << " when it is set.\n"
              "show reads the save files of the data folder (default: the game's persistent data folder).\n"
              "Exit status: 0 success, 1 the operation failed, 2 the command line is not understood.\n";
}

int SaveTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The arguments start at the command, without the program's name. An empty list gives an empty
    // command, which matches nothing below and ends at the usage text.
    const std::string command = args.empty() ? "" : args[0];
    if (command == "--help" || command == "-h" || command == "help")
    {
        PrintUsage(out);
        return Success;
    }
    try
    {
        // The count includes the command itself, so "token NAME" is 2. A known command with a
        // wrong count falls through to the usage error at the end.
        if (command == "token" && args.size() == 2)
        {
            out << persistence::TextEncryption::Encrypt(args[1], persistence::Saveable::Password()) << '\n';
            return Success;
        }
        if ((command == "encrypt" || command == "decrypt") && args.size() == 3)
        {
            // Both functions fit the Operation type, so one Convert serves both directions.
            return Convert(command == "encrypt" ? &persistence::Encryption::EncryptBytes
                                                : &persistence::Encryption::DecryptBytes,
                           args[1], args[2], err);
        }
        if (command == "show" && args.size() >= 2)
        {
            // The size test above keeps begin() + 2 within the list; for "show Coins" the options
            // are simply empty.
            return Show(args[1], std::vector<std::string>(args.begin() + 2, args.end()), out, err);
        }
    }
    catch (const std::exception& e)
    {
        err << e.what() << '\n';
        return Failure;
    }
    err << (command.empty() ? "typedrop-save: no command given\n" : "typedrop-save: cannot understand the command\n");
    PrintUsage(err);
    return UsageError;
}

int SaveTool::Convert(Operation operation, const std::filesystem::path& in, const std::filesystem::path& out,
                      std::ostream& err)
{
    // Any spelling or link of one file counts: writing the output would destroy the input.
    std::error_code error;
    // With the error_code overload an output that does not exist yet gives false instead of an
    // exception, and the work goes on.
    if (std::filesystem::equivalent(in, out, error))
    {
        err << "typedrop-save: " << in.string() << " and " << out.string()
            << " are the same file; give the output another name\n";
        return UsageError;
    }
    std::string refusal;
    const bool inPlace = WritesInPlace(out, refusal);
    if (!refusal.empty())
    {
        return Refuse(refusal, err);
    }
    std::string input;
    try
    {
        input = engine::RegularFile::Read(in);
    }
    catch (const engine::RegularFile::NotRegularFile& odd)
    {
        // Caught here so that the status is UsageError and not the Failure that Run gives for
        // exceptions.
        return Refuse(odd.what(), err);
    }
    // The whole result is made in memory before the output is opened, so a damaged container
    // throws here and not even a pipe receives part of it.
    const persistence::Bytes result = operation(persistence::AsBytes(input), persistence::Saveable::Password());
    if (inPlace)
    {
        // A device or a FIFO is written to, never replaced by a file of our own.
        engine::AtomicFile::WriteInPlace(out, persistence::AsText(result));
    }
    else
    {
        // A new file beside the output replaces it only once whole: a failure leaves an
        // existing output as it was.
        engine::AtomicFile::WriteAll(out, persistence::AsText(result), engine::AtomicFile::TempName::Unique);
    }
    return Success;
}

int SaveTool::Show(const std::string& name, const std::vector<std::string>& options, std::ostream& out,
                   std::ostream& err)
{
    std::filesystem::path folder;
    // The option counts only with its value; a lone "--data-dir" has size 1 and ends in the usage
    // error below.
    if (options.size() == 2 && options[0] == "--data-dir")
    {
        folder = options[1];
    }
    else if (options.empty())
    {
        folder = engine::Application::PersistentDataPath();
    }
    else
    {
        err << "typedrop-save: show takes only --data-dir DIR\n";
        PrintUsage(err);
        return UsageError;
    }

    const std::filesystem::path file = persistence::Saveable::SaveFilePathFor(name, folder);
    // Tested first so that a missing save gets a message with both the asset's name and the path.
    if (!std::filesystem::exists(file))
    {
        err << "no save file for \"" << name << "\": " << file.string() << " does not exist\n";
        return Failure;
    }
    // Only reads: unlike loading in the game, a damaged save file is reported and kept.
    std::string stored;
    try
    {
        stored = engine::RegularFile::Read(file);
    }
    catch (const engine::RegularFile::NotRegularFile& odd)
    {
        return Refuse(odd.what(), err);
    }
    const persistence::Bytes payload =
        persistence::Encryption::DecryptBytes(persistence::AsBytes(stored), persistence::Saveable::Password());
    // The load below reads four bytes, so the size must be settled first. A container made from a
    // 10-byte file decrypts well but is reported here as holding 10 bytes.
    if (payload.size() != 4)
    {
        err << "the save file " << file.string() << " holds " << payload.size() << " bytes, expected a 4-byte value\n";
        return Failure;
    }
    // The lowest byte comes first: D2 04 00 00 is 0x04D2 and prints 1234.
    out << persistence::LoadLittleEndian<std::int32_t>(payload.data()) << '\n';
    return Success;
}

} // namespace tools
