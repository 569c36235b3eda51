/*
 * Turns text into cipher text and back: the key string is hashed with MD5, the digest keys a
 * Triple DES context, and Base64 carries the cipher bytes as text. Decrypt undoes EncryptToBase64
 * under the same key, while Encrypt sends that Base64 text through the character filter and so
 * loses what Decrypt would need. The filter walks its input one UTF-8 sequence at a time and
 * shares nothing with the cipher.
 */
#include "persistence/TextEncryption.h"

#include "persistence/Base64.h"
#include "persistence/Digest.h"

#include <cwctype>
#include <locale.h>

namespace persistence
{
namespace
{
/// The code point of the UTF-8 sequence at `text[i]` and its length, or length 0 when the
/// bytes there are not a valid sequence.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    // A sequence cut short by the end of the text is refused here, before the loop below could
    // read past it.
    if (length == 0 || i + length > text.size())
    {
        return {0, 0};
    }
    // The mask keeps the lead byte's payload bits: for length 3 it is 0xFF >> 4 = 0x0F, so 0xE2
    // leaves 0x2.
    char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k)
    {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next >> 6) != 0x2)
        {
            return {0, 0};
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length: the smallest code that needs that many bytes. C0 80 decodes to 0 with
    // length 2, and 0 < 0x80 refuses it.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    {
        return {0, 0}; // overlong forms and surrogates are not text
    }
    return {code, length};
}

bool IsLetterOrDigit(char32_t code)
{
    if (code < 0x80)
    {
        return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
    }
    // The process locale may not be UTF-8; ask a UTF-8 one of our own.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    // When the locale could not be created, no character outside ASCII counts as a letter or
    // digit.
    return utf8 != static_cast<locale_t>(nullptr) && iswalnum_l(static_cast<wint_t>(code), utf8) != 0;
}
} // namespace

CipherContext TextEncryption::GetCryptoProvider(std::string_view keyStr)
{
    Digest md5 = Digest::Md5();
    md5.Update(AsBytes(keyStr));
    return CipherContext::TripleDesEcb(md5.Finish());
}

std::string TextEncryption::EncryptToBase64(std::string_view plainString, std::string_view keyStr)
{
    return Base64::Encode(GetCryptoProvider(keyStr).Transform(CipherContext::Direction::Encrypt, AsBytes(plainString)));
}

std::string TextEncryption::Encrypt(std::string_view plainString, std::string_view keyStr)
{
    return RemoveNonAlphanumericChars(EncryptToBase64(plainString, keyStr));
}

std::string TextEncryption::Decrypt(std::string_view encryptedString, std::string_view keyStr)
{
    const Bytes cipherText = Base64::Decode(encryptedString);
    const Bytes plain = GetCryptoProvider(keyStr).Transform(CipherContext::Direction::Decrypt, cipherText);
    return std::string(plain.begin(), plain.end());
}

std::string TextEncryption::RemoveNonAlphanumericChars(std::string_view str)
{
    std::string kept;
    kept.reserve(str.size());
    for (std::size_t i = 0; i < str.size();)
    {
        auto [code, length] = DecodeUtf8(str, i);
        if (length == 0)
        {
            ++i; // a stray byte: not a letter
            continue;
        }
        if (code == '-' || code == '_' || IsLetterOrDigit(code))
        {
            kept.append(str.substr(i, length));
        }
        i += length;
    }
    return kept;
}

} // namespace persistence
