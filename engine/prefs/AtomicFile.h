#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine
{

/// Replaces files as one step, so a crash or a failed write never leaves a half-written file
/// where a whole one stood: the new contents go to a temporary file beside the target, which
/// is flushed to disk and then renamed over the target. Readers see the old file or the new
/// one, never a mix.
///
/// The temporary file is always created new and exclusive (O_CREAT | O_EXCL, which never
/// follows a symbolic link), so nothing left under its name, a planted link included, is
/// ever written through; the rename replaces a link at the target itself, not its target.
class AtomicFile
{
public:
    /// How the temporary file beside the target is named.
    enum class TempName
    {
        /// Always `TempPathFor(target)`: a file left by a crash is removed and created anew,
        /// so leftovers never pile up.
        Fixed,
        /// A fresh name "<name>.tmp-<process id>-XXXXXX": nothing of the same name in the
        /// folder is ever touched (for tools writing where a person keeps files). Leftovers
        /// of a process that is no longer running are removed.
        Unique
    };

    /// The open temporary file that Replace hands to its writer.
    class Writer
    {
    public:
        /// Appends `bytes`; throws std::filesystem::filesystem_error naming the file with the
        /// system's error (e.g. "No space left on device").
        void Write(std::string_view bytes);
        const std::filesystem::path& Path() const { return _path; }

    private:
        friend class AtomicFile;
        Writer(int fd, std::filesystem::path path) : _fd(fd), _path(std::move(path)) {}
        int _fd;
        std::filesystem::path _path;
    };
    using WriteAction = std::function<void(Writer& temp)>;

    /// Writes the new contents of `target` through `write`. When `write` returns, the
    /// temporary file is flushed to disk and renamed over `target`, and the folder is flushed
    /// so the rename survives a power loss. When anything fails (`write` throws, the disk is
    /// full, the folder is read-only), the temporary file is removed, the target stays as it
    /// was and the exception propagates. Missing folders are created.
    /// Throws std::filesystem::filesystem_error naming the file and the system's error.
    static void Replace(const std::filesystem::path& target, const WriteAction& write,
                        TempName naming = TempName::Fixed);
    /// The same with a fixed temporary file of the caller's naming, in the target's folder.
    static void Replace(const std::filesystem::path& target, const std::filesystem::path& temp,
                        const WriteAction& write);

    /// Replaces `target` with exactly `contents`.
    static void WriteAll(const std::filesystem::path& target, std::string_view contents,
                         TempName naming = TempName::Fixed);

    /// Writes `contents` straight into an existing file that cannot be replaced, such as a
    /// device or a FIFO (it is opened for writing, never created or truncated).
    static void WriteInPlace(const std::filesystem::path& target, std::string_view contents);

    /// The temporary file used while `target` is replaced: "<name>.tmp" in the same folder
    /// (the same file system, so the rename is atomic).
    static std::filesystem::path TempPathFor(const std::filesystem::path& target);

    /// Moves a damaged file out of the way without losing it: to "<name>.corrupt", or to
    /// "<name>.2.corrupt", "<name>.3.corrupt", ... when that is taken, so an earlier copy is
    /// never overwritten. Returns the new path; throws std::filesystem::filesystem_error.
    static std::filesystem::path MoveAside(const std::filesystem::path& file);
    static constexpr const char* CorruptSuffix = ".corrupt";

    /// Flushes a file's data (or a folder's entries) to the storage device.
    /// Throws std::filesystem::filesystem_error naming the path on failure.
    static void SyncToDisk(const std::filesystem::path& path);

private:
    static void Commit(const std::filesystem::path& target, int fd, const std::filesystem::path& temp,
                       const WriteAction& write);
    static void CreateFolderOf(const std::filesystem::path& target);
};

} // namespace engine
