/*
 * Converts bytes to Base64 text and back through a 24-bit group that holds three bytes or four
 * 6-bit values. Encode indexes the alphabet directly, while Decode uses a reverse table built from
 * that same alphabet at compile time, so the two directions cannot disagree. Malformed text ends
 * in Reject, which throws.
 */
#include "persistence/Base64.h"

#include <array>
#include <stdexcept>

namespace persistence
{
namespace
{
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int Invalid = -1;

constexpr std::array<int, 256> MakeValues()
{
    std::array<int, 256> values{};
    values.fill(Invalid);
    // Stops at 64 so the literal's terminating zero gets no entry and stays Invalid.
    for (int i = 0; i < 64; ++i)
    {
        values[static_cast<unsigned char>(Alphabet[i])] = i;
    }
    return values;
}
constexpr std::array<int, 256> Values = MakeValues();

[[noreturn]] void Reject(const std::string& why)
{
    throw std::invalid_argument("invalid Base64 text: " + why);
}
} // namespace

std::string Base64::Encode(ByteSpan bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        const std::size_t left = bytes.size() - i;
        // Absent bytes count as zero bits: the single byte 0x4D gives 0x4D0000, whose first two
        // values 19 and 16 become "TQ", followed by "==".
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        group |= left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0;
        group |= left > 2 ? std::uint32_t{bytes[i + 2]} : 0;
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += left > 1 ? Alphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? Alphabet[group & 63] : '=';
    }
    return text;
}

Bytes Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
    {
        Reject("its length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4)
    {
        const bool last = i + 4 == text.size();
        // Padding: "xx==" or "xxx=" in the last group only.
        const std::size_t padding = last && text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k)
        {
            // Only the counted padding positions skip the table. "=" has no entry there, so one
            // anywhere else is rejected, as in "x===", where position 1 fails.
            const int value = k >= 4 - padding ? 0 : Values[static_cast<unsigned char>(text[i + k])];
            if (value == Invalid)
            {
                Reject("unexpected character at position " + std::to_string(i + k));
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        // Two padding signs leave one byte, one leaves two, none leaves three.
        if (padding < 2)
        {
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        }
        if (padding < 1)
        {
            bytes.push_back(static_cast<std::uint8_t>(group));
        }
    }
    return bytes;
}

} // namespace persistence
