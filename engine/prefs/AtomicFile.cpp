#include "engine/prefs/AtomicFile.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine
{
namespace
{
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error)
{
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

std::string UniquePrefix(const std::filesystem::path& target)
{
    return AtomicFile::TempPathFor(target).filename().string() + "-";
}

/// True for "<pid>-XXXXXX" of a process that is not running.
bool NamesADeadProcess(std::string_view rest)
{
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || rest.size() - dash - 1 != 6)
    {
        return false;
    }
    int pid = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (error != std::errc() || end != rest.data() + dash || pid <= 0)
    {
        return false;
    }
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

/// Removes the unique temporary files beside `target` that a killed process left: ours by
/// name, by owner and by a process id that no longer runs. Anything else stays.
void RemoveStaleUniqueTemps(const std::filesystem::path& target, const std::filesystem::path& folder)
{
    const std::string prefix = UniquePrefix(target);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        const std::string name = entry.path().filename().string();
        struct stat info
        {
        };
        if (name.starts_with(prefix) && NamesADeadProcess(std::string_view(name).substr(prefix.size())) &&
            ::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
        {
            ::unlink(entry.path().c_str());
        }
    }
}

/// Creates "<name>.tmp-<pid>-XXXXXX" exclusively (mkstemp) and returns its descriptor.
int CreateUniqueTemp(const std::filesystem::path& target, std::filesystem::path& temp)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    RemoveStaleUniqueTemps(target, folder);
    std::string pattern = (folder / UniquePrefix(target)).string() + std::to_string(::getpid()) + "-XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
    {
        Fail("cannot create a temporary file beside", target, errno);
    }
    temp = pattern;
    return fd;
}

/// Creates `temp` new and exclusive; a leftover of that name (a file, a link, a FIFO) is
/// removed first, never opened. A folder in the way is an error.
int CreateFixedTemp(const std::filesystem::path& temp)
{
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
    {
        Fail("cannot remove the leftover temporary file", temp, errno);
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        Fail("cannot create the temporary file", temp, errno);
    }
    return fd;
}

} // namespace

void AtomicFile::Writer::Write(std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(_fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            Fail("cannot write file", _path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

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

void AtomicFile::Commit(const std::filesystem::path& target, int fd, const std::filesystem::path& temp,
                        const WriteAction& write)
{
    try
    {
        Writer writer(fd, temp);
        write(writer);
        if (::fsync(fd) != 0)
        {
            Fail("cannot flush to disk", temp, errno);
        }
        const int closed = ::close(std::exchange(fd, -1));
        if (closed != 0 && errno != EINTR)
        {
            Fail("cannot close file", temp, errno);
        }
        std::filesystem::rename(temp, target);
    }
    catch (...)
    {
        // The target was not touched; drop the partial temporary file.
        if (fd >= 0)
        {
            ::close(fd);
        }
        ::unlink(temp.c_str());
        throw;
    }
    // The rename is an entry of the folder: flush it too, or a power loss may undo it.
    SyncToDisk(target.has_parent_path() ? target.parent_path() : ".");
#ifdef __EMSCRIPTEN__
    // In a browser the files are in memory; the page copies them to lasting storage when told,
    // in one transaction, so the stored copy too holds the old file or the new one.
    EM_ASM({
        if (Module.persistData)
            Module.persistData();
    });
#endif
}

void AtomicFile::Replace(const std::filesystem::path& target, const WriteAction& write, TempName naming)
{
    if (naming == TempName::Fixed)
    {
        Replace(target, TempPathFor(target), write);
        return;
    }
    CreateFolderOf(target);
    std::filesystem::path temp;
    const int fd = CreateUniqueTemp(target, temp);
    Commit(target, fd, temp, write);
}

void AtomicFile::Replace(const std::filesystem::path& target, const std::filesystem::path& temp,
                         const WriteAction& write)
{
    CreateFolderOf(target);
    Commit(target, CreateFixedTemp(temp), temp, write);
}

void AtomicFile::WriteAll(const std::filesystem::path& target, std::string_view contents, TempName naming)
{
    Replace(
        target, [contents](Writer& temp) { temp.Write(contents); }, naming);
}

void AtomicFile::WriteInPlace(const std::filesystem::path& target, std::string_view contents)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        Fail("cannot open for writing", target, errno);
    }
    try
    {
        Writer(fd, target).Write(contents);
    }
    catch (...)
    {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0 && errno != EINTR)
    {
        Fail("cannot close file", target, errno);
    }
}

void AtomicFile::CreateFolderOf(const std::filesystem::path& target)
{
    if (target.has_parent_path())
    {
        std::filesystem::create_directories(target.parent_path());
    }
}

} // namespace engine
