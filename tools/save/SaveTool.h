#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace tools
{

/// The typedrop-save command line: file-name tokens, encryption and decryption of container
/// files, and the value stored in a saveable asset's save file. It uses the same password
/// setting as the game (the build's default, or the environment variable
/// TYPEDROP_SAVE_PASSWORD) and never prints it.
///
///     typedrop-save token NAME                     the save-file name of asset NAME
///     typedrop-save encrypt IN OUT                 plain file IN -> container OUT
///     typedrop-save decrypt IN OUT                 container IN -> plain file OUT
///     typedrop-save show NAME [--data-dir DIR]     the 32-bit value in NAME's save file
///     typedrop-save --help
///
/// encrypt and decrypt convert in memory (save files are small) and write a new temporary
/// file beside OUT that replaces OUT only on success; an OUT that is a character device or a
/// FIFO is written to directly, never replaced. They refuse an OUT that is the input itself
/// (under any name), a folder or another kind of file that cannot be replaced, and an input
/// that is not a regular file (a FIFO is never read, so the tool never hangs on one).
///
/// Exit status 0 on success, 1 when the operation failed (the error text on standard
/// error, e.g. "File destroyed"), 2 for a command line it does not understand or refuses
/// (including an input or OUT that is not a regular file).
class SaveTool
{
public:
    static constexpr int Success = 0;
    static constexpr int Failure = 1;
    static constexpr int UsageError = 2;

    /// Runs one command; `args` excludes the program name.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    using Operation = std::vector<std::uint8_t> (*)(std::span<const std::uint8_t>, const std::string&);

    static int Convert(Operation operation, const std::filesystem::path& in, const std::filesystem::path& out,
                       std::ostream& err);
    static int Show(const std::string& name, const std::vector<std::string>& options, std::ostream& out,
                    std::ostream& err);
    static void PrintUsage(std::ostream& stream);
};

} // namespace tools
