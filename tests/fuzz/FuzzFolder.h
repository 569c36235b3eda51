/*
 * Ties a scratch directory to the life of one object: the constructor leaves it empty and the
 * destructor deletes it.
 */
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace fuzz
{

/// A folder of this fuzzing process under the system's temporary folder, removed at exit.
class FuzzFolder
{
public:
    explicit FuzzFolder(std::string_view name)
        : _path(std::filesystem::temp_directory_path() /
                ("typedrop-fuzz-" + std::string(name) + "-" + std::to_string(::getpid())))
    {
        // A crashed process runs no destructor, so a reused process id could meet old files.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~FuzzFolder()
    {
        // The overload with an error code does not throw for file system errors, which would end
        // the process inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace fuzz
