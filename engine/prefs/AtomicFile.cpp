#include "engine/prefs/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace engine
{
namespace
{
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error)
{
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}
/// Creates an empty file (readable by its owner only) of a name no other file in the folder
/// has, and returns that name.
std::filesystem::path CreateUniqueTemp(const std::filesystem::path& target)
{
    std::string pattern = AtomicFile::TempPathFor(target).string() + "-XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
    {
        Fail("cannot create a temporary file beside", target, errno);
    }
    ::close(fd);
    return pattern;
}
} // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& target)
{
    std::filesystem::path temp = target;
    temp += ".tmp";
    return temp;
}

std::filesystem::path AtomicFile::MoveAside(const std::filesystem::path& file)
{
    std::filesystem::path aside = file;
    aside += CorruptSuffix;
    for (int copy = 2; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++copy)
    {
        aside = file;
        aside += "." + std::to_string(copy) + CorruptSuffix;
    }
    std::filesystem::rename(file, aside);
    return aside;
}

void AtomicFile::SyncToDisk(const std::filesystem::path& path)
{
    // fsync works on a read-only descriptor, which also lets us open a folder.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        Fail("cannot open to flush to disk", path, errno);
    }
    int result = ::fsync(fd);
    int error = errno;
    ::close(fd);
    if (result != 0)
    {
        Fail("cannot flush to disk", path, error);
    }
}

void AtomicFile::Replace(const std::filesystem::path& target,
                         const std::function<void(const std::filesystem::path& tempPath)>& write, TempName naming)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::filesystem::create_directories(folder);
    const std::filesystem::path temp = naming == TempName::Fixed ? TempPathFor(target) : CreateUniqueTemp(target);
    try
    {
        write(temp);
        SyncToDisk(temp);
        std::filesystem::rename(temp, target);
    }
    catch (...)
    {
        // The target was not touched; drop the partial temporary file.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw;
    }
    // The rename is an entry of the folder: flush it too, or a power loss may undo it.
    SyncToDisk(folder);
}

void AtomicFile::WriteAll(const std::filesystem::path& target, std::string_view contents)
{
    Replace(target,
            [contents](const std::filesystem::path& temp)
            {
                std::ofstream out(temp, std::ios::binary | std::ios::trunc);
                if (!out)
                {
                    Fail("cannot create file", temp, errno);
                }
                out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
                out.close();
                if (!out)
                {
                    Fail("cannot write file", temp, EIO);
                }
            });
}

} // namespace engine
