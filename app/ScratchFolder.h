#pragma once

#include "app/ParseNumber.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace app
{

/// A fresh folder under a base folder (the system's temporary folder unless given), named with
/// the process id so that programs running side by side never share one, and removed with
/// everything in it when the object goes away. Folders of the same prefix that a killed
/// process left (ours by owner, named by a process id no longer running) are removed too.
class ScratchFolder
{
public:
    explicit ScratchFolder(std::string_view prefix,
                           const std::filesystem::path& base = std::filesystem::temp_directory_path())
        : _path(base / (std::string(prefix) + "-" + std::to_string(::getpid())))
    {
        // A folder of an earlier process that had this id and was killed is stale.
        std::filesystem::remove_all(_path);
        RemoveStale(base, std::string(prefix) + "-");
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

    /// Writes the text to a file at the path relative to this folder, creating the folders on
    /// the way. Throws when the file cannot be written.
    void Write(const std::filesystem::path& relative, std::string_view text) const
    {
        const std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out)
        {
            throw std::runtime_error("cannot write " + file.string());
        }
    }

private:
    static void RemoveStale(const std::filesystem::path& base, const std::string& prefix)
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(base, error))
        {
            const std::string name = entry.path().filename().string();
            int pid = 0;
            struct stat info
            {
            };
            if (name.starts_with(prefix) && ParseNumber(name.substr(prefix.size()), pid) && pid > 0 &&
                ::kill(pid, 0) != 0 && errno == ESRCH && ::lstat(entry.path().c_str(), &info) == 0 &&
                S_ISDIR(info.st_mode) && info.st_uid == ::geteuid())
            {
                std::filesystem::remove_all(entry.path(), error);
            }
        }
    }

    std::filesystem::path _path;
};

} // namespace app
