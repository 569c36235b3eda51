#pragma once

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support
{

/// A tiny file system of its own (a tmpfs mounted on `folder`) for tests of a full disk and a
/// read-only folder, which a folder of the ordinary disk cannot show. Mounting needs root;
/// where it cannot mount, Reason() says why and the test skips. Unmounted on destruction.
class SmallDisk
{
public:
    SmallDisk(const std::filesystem::path& folder, std::size_t bytes) : _folder(folder)
    {
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        {
            _reason = "cannot mount a small tmpfs on " + folder.string() + " (" + std::strerror(errno) +
                      "); the disk-full and read-only cases need root";
            return;
        }
        _mounted = true;
    }
    ~SmallDisk()
    {
        if (_mounted)
        {
            ::umount2(_folder.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return _mounted; }
    const std::string& Reason() const { return _reason; }

    /// Fills every free byte with a file "filler", so the next write finds the disk full.
    void Fill() const
    {
        const std::filesystem::path filler = _folder / "filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        char block[1024] = {};
        for (std::size_t size = sizeof block; size > 0; size /= 2)
        {
            while (::write(fd, block, size) == static_cast<ssize_t>(size))
            {
            }
        }
        ::close(fd);
    }
    /// Makes room again.
    void Empty() const { std::filesystem::remove(_folder / "filler"); }

    /// Remounts the file system read-only, or writable again.
    bool SetReadOnly(bool readOnly) const
    {
        return ::mount(nullptr, _folder.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }

private:
    std::filesystem::path _folder;
    bool _mounted = false;
    std::string _reason;
};

} // namespace testing_support
