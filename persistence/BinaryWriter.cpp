/*
 * Lays integers out as little-endian bytes in a local buffer, then hands them to a stream that the
 * caller must keep alive.
 */
#include "persistence/BinaryWriter.h"

#include "persistence/Bytes.h"

#include <system_error>

namespace persistence
{

BinaryWriter::BinaryWriter(std::ostream& stream, std::filesystem::path path) : _stream(stream), _path(std::move(path))
{
}

void BinaryWriter::WriteInt32(std::int32_t value)
{
    std::uint8_t bytes[4];
    StoreLittleEndian(value, bytes);
    WriteBytes(bytes, sizeof bytes);
}

void BinaryWriter::WriteInt64(std::int64_t value)
{
    std::uint8_t bytes[8];
    StoreLittleEndian(value, bytes);
    WriteBytes(bytes, sizeof bytes);
}

void BinaryWriter::WriteBytes(const std::uint8_t* bytes, std::size_t count)
{
    _stream.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    // Stream errors persist until cleared, so a failure from an earlier operation also throws
    // here, even though this write then did nothing.
    if (!_stream)
    {
        throw std::filesystem::filesystem_error("cannot write file", _path, std::make_error_code(std::errc::io_error));
    }
}

} // namespace persistence
