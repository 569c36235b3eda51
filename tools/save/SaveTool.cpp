/*
 * Turns one command line into an action and an exit status. Run chooses the branch by the command
 * word and the number of arguments. Both encrypt and decrypt go through Convert, which receives
 * the matching function as a pointer, while show goes through Show, which decrypts into a scratch
 * file and reads the value back from it. Results go to the out stream and error messages to err.
 * Standard exceptions from either helper end in Run's handler as Failure, so the helpers return a
 * status themselves only for the cases they test.
 */
#include "tools/save/SaveTool.h"

#include "engine/core/Application.h"
#include "engine/prefs/AtomicFile.h"
#include "persistence/BinaryReader.h"
#include "persistence/Encryption.h"
#include "persistence/Saveable.h"
#include "persistence/TextEncryption.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace tools
{
namespace
{
/// A file in the system's temporary folder that is removed when the object goes away, for
/// the decrypted payload while `show` reads it.
class ScratchFile
{
public:
    // Only chooses a path; the file itself appears when something writes there. Eight random bytes
    // give 16 hex digits, which keeps simultaneous runs apart.
    ScratchFile()
    {
        std::ostringstream name;
        name << "typedrop-save-";
        for (auto byte : persistence::Encryption::GenerateRandomBytes(8))
        {
            // The width applies to one output only, so it is set again for each byte. Converting
            // to int prints a number instead of a character: 10 becomes "0a".
            name << std::hex << std::setw(2) << std::setfill('0') << int{byte};
        }
        _path = std::filesystem::temp_directory_path() / name.str();
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor. A file that was never created is no error either.
        std::filesystem::remove(_path, ignored);
    }
    // A copy would hold the same path, and the first of the two to go away would delete the file
    // under the other.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
} // namespace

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
    const std::string command = args.empty() ? "" : args[0];
    // Looks at the first word alone, so "help token" also prints the usage and returns 0.
    if (command == "--help" || command == "-h" || command == "help")
    {
        PrintUsage(out);
        return Success;
    }
    try
    {
        // A wrong argument count matches no branch: "token" without a name falls through to the
        // usage error and returns 2.
        if (command == "token" && args.size() == 2)
        {
            out << persistence::TextEncryption::Encrypt(args[1], persistence::Saveable::Password()) << '\n';
            return Success;
        }
        if ((command == "encrypt" || command == "decrypt") && args.size() == 3)
        {
            return Convert(command == "encrypt" ? &persistence::Encryption::EncryptFile
                                                : &persistence::Encryption::DecryptFile,
                           args[1], args[2], err);
        }
        if (command == "show" && args.size() >= 2)
        {
            // The size test above keeps begin() + 2 in range; "show NAME" alone passes an empty
            // option list.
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
    // Yields false when only one of the paths exists, so a new output name passes.
    if (std::filesystem::equivalent(in, out, error))
    {
        err << "typedrop-save: " << in.string() << " and " << out.string()
            << " are the same file; give the output another name\n";
        return UsageError;
    }
    // The whole input is read into a new file beside the output, which replaces the output
    // only when the operation succeeded: a failure leaves an existing output as it was.
    engine::AtomicFile::Replace(
        out, [&](const std::filesystem::path& temp) { operation(in, temp, persistence::Saveable::Password()); },
        engine::AtomicFile::TempName::Unique);
    // The operation returns nothing, so an exception is how its failure leaves this method,
    // skipping this line.
    return Success;
}

int SaveTool::Show(const std::string& name, const std::vector<std::string>& options, std::ostream& out,
                   std::ostream& err)
{
    std::filesystem::path folder;
    // Needs exactly two options; "--data-dir" without a folder ends in the usage error below.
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
    if (!std::filesystem::exists(file))
    {
        err << "no save file for \"" << name << "\": " << file.string() << " does not exist\n";
        return Failure;
    }
    // Only reads: unlike loading in the game, a damaged save file is reported and kept.
    ScratchFile payload;
    persistence::Encryption::DecryptFile(file, payload.Path(), persistence::Saveable::Password());
    const auto size = std::filesystem::file_size(payload.Path());
    // Measures the decrypted payload, not the container. An empty or 5-byte payload stops here, so
    // ReadInt32 below has exactly the four bytes it needs.
    if (size != 4)
    {
        err << "the save file " << file.string() << " holds " << size << " bytes, expected a 4-byte value\n";
        return Failure;
    }
    // Declared after payload and therefore closed before it is destroyed; Windows generally
    // refuses to delete a file that is still open.
    std::ifstream in(payload.Path(), std::ios::binary);
    out << persistence::BinaryReader(in, payload.Path()).ReadInt32() << '\n';
    return Success;
}

} // namespace tools
