/*
 * Assembles fixed-width integers from a stream the caller must keep alive, since only a reference
 * to it is held.
 */
#include "persistence/BinaryReader.h"

#include "persistence/Bytes.h"

#include <string>
#include <system_error>

namespace persistence
{

BinaryReader::BinaryReader(std::istream& stream, std::filesystem::path path) : _stream(stream), _path(std::move(path))
{
}

std::int32_t BinaryReader::ReadInt32()
{
    std::uint8_t bytes[4];
    ReadBytes(bytes, sizeof bytes);
    return LoadLittleEndian<std::int32_t>(bytes);
}

std::int64_t BinaryReader::ReadInt64()
{
    std::uint8_t bytes[8];
    ReadBytes(bytes, sizeof bytes);
    return LoadLittleEndian<std::int64_t>(bytes);
}

void BinaryReader::ReadBytes(std::uint8_t* bytes, std::size_t count)
{
    _stream.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(count));
    // The count read exposes both a premature end and a stream that had already failed, which
    // yields 0, so no partly filled buffer is ever decoded. The message turns 4 bytes into
    // "32-bit".
    if (static_cast<std::size_t>(_stream.gcount()) != count)
    {
        throw std::filesystem::filesystem_error("file ends before a " + std::to_string(8 * count) + "-bit value", _path,
                                                std::make_error_code(std::errc::io_error));
    }
}

} // namespace persistence
