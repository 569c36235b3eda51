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
class AtomicFile
{
public:
    /// How the temporary file beside the target is named.
    enum class TempName
    {
        /// Always `TempPathFor(target)`: a file left by a crash is reused, never piles up.
        Fixed,
        /// A fresh name "<name>.tmp-XXXXXX", created exclusively: nothing of the same name in
        /// the folder is ever touched (for tools writing where a person keeps files).
        Unique
    };

    /// Writes the new contents of `target` through `write`, which receives the path of the
    /// temporary file to write (`TempPathFor(target)`, or a unique name). When `write` returns, the temporary
    /// file is flushed to disk and renamed over `target`, and the folder is flushed so the
    /// rename survives a power loss. When `write` throws, the temporary file is removed, the
    /// target stays as it was and the exception propagates. Missing folders are created.
    /// Throws std::filesystem::filesystem_error (naming the file) when flushing or renaming fails.
    static void Replace(const std::filesystem::path& target,
                        const std::function<void(const std::filesystem::path& tempPath)>& write,
                        TempName naming = TempName::Fixed);

    /// Replaces `target` with exactly `contents`.
    static void WriteAll(const std::filesystem::path& target, std::string_view contents);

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
};

} // namespace engine
