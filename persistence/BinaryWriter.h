#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace persistence
{

/// Writes integers in little-endian byte order to a binary stream, as a saveable asset's
/// payload. Throws std::filesystem::filesystem_error naming the file when a write fails.
class BinaryWriter
{
public:
    /// `path` names the stream's file in error messages.
    BinaryWriter(std::ostream& stream, std::filesystem::path path);

    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);

private:
    void WriteBytes(const std::uint8_t* bytes, std::size_t count);

    std::ostream& _stream;
    std::filesystem::path _path;
};

} // namespace persistence
