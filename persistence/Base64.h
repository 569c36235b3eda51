#pragma once

#include "persistence/Bytes.h"

#include <string>
#include <string_view>

namespace persistence
{

/// Standard Base64 (RFC 4648: "A".."Z", "a".."z", "0".."9", "+", "/", with "=" padding).
class Base64
{
public:
    static std::string Encode(ByteSpan bytes);
    /// Decodes strictly: the length must be a multiple of 4, every character must be of the
    /// alphabet and "=" may only pad the last group. Throws std::invalid_argument otherwise.
    static Bytes Decode(std::string_view text);
};

} // namespace persistence
