#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>

namespace persistence
{

/// Reads little-endian integers from a binary stream, as a saveable asset's payload.
/// Throws std::filesystem::filesystem_error naming the file when the stream ends before the
/// value (or cannot be read).
class BinaryReader
{
public:
    /// `path` names the stream's file in error messages.
    BinaryReader(std::istream& stream, std::filesystem::path path);

    std::int32_t ReadInt32();
    std::int64_t ReadInt64();

private:
    void ReadBytes(std::uint8_t* bytes, std::size_t count);

    std::istream& _stream;
    std::filesystem::path _path;
};

} // namespace persistence
