#pragma once

#include <filesystem>
#include <string>

namespace engine
{

/// Reads the data folder's files whole. A file is opened without blocking and checked before
/// a byte is read, so a FIFO, a device or a folder under a data file's name never hangs the
/// caller and is never read from: it is refused with NotRegularFile.
class RegularFile
{
public:
    /// Something other than a regular file stands under the name.
    class NotRegularFile : public std::filesystem::filesystem_error
    {
    public:
        NotRegularFile(const std::filesystem::path& path, const std::string& kind);
        /// What stands there: "a FIFO", "a folder", "a device", ...
        const std::string& Kind() const { return _kind; }
        /// "<path> is a FIFO, not a regular file", ...
        const char* what() const noexcept override { return _message.c_str(); }

    private:
        std::string _kind;
        std::string _message;
    };

    /// The whole file. Throws NotRegularFile, or std::filesystem::filesystem_error naming the
    /// file with the system's error when it cannot be opened or read.
    static std::string Read(const std::filesystem::path& path);
};

} // namespace engine
