/*
 * Reads a file whole through POSIX calls, judging what stands under the name only once it is open.
 * The type check asks the descriptor, not the path, so what was checked is what gets read.
 * Anything but a regular file leaves as NotRegularFile with a short kind; a failed call leaves as
 * filesystem_error carrying its errno.
 */
#include "engine/prefs/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine
{
namespace
{
std::string KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
    {
        return "a folder";
    }
    if (S_ISFIFO(mode))
    {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode))
    {
        return "a device";
    }
    if (S_ISSOCK(mode))
    {
        return "a socket";
    }
    return "not a file";
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error)
{
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

/// Closes the descriptor on every path.
struct Descriptor
{
    int Fd;
    ~Descriptor() { ::close(Fd); }
};
} // namespace

// No system call failed here, so the error code is a general one; Kind() tells callers the actual
// reason.
RegularFile::NotRegularFile::NotRegularFile(const std::filesystem::path& path, const std::string& kind)
    : std::filesystem::filesystem_error("not a regular file but " + kind, path,
                                        std::make_error_code(std::errc::invalid_argument)),
      _kind(kind), _message(path.string() + " is " + kind + ", not a regular file")
{
}

std::string RegularFile::Read(const std::filesystem::path& path)
{
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        Fail("cannot open file for reading", path, errno);
    }
    // Owned only after the check above, so close never gets a negative descriptor.
    Descriptor file{fd};
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
    {
        Fail("cannot read the state of file", path, errno);
    }
    if (!S_ISREG(info.st_mode))
    {
        throw NotRegularFile(path, KindOf(info.st_mode));
    }
    std::string text;
    char buffer[4096];
    for (;;)
    {
        // A short read is not the end, only 0 is: 5000 bytes may arrive as 4096, 904, 0.
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
        {
            return text;
        }
        if (got < 0)
        {
            // A signal came before any byte was read, so retrying loses nothing.
            if (errno == EINTR)
            {
                continue;
            }
            Fail("cannot read file", path, errno);
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace engine
