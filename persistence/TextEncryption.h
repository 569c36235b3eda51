#pragma once

#include "persistence/CipherContext.h"

#include <string>
#include <string_view>

namespace persistence
{

/// Encrypts short texts under a key string with two-key Triple DES in ECB mode (PKCS #7
/// padding, key = MD5 of the key string's UTF-8 bytes) and prints them as Base64. Encrypt
/// strips the Base64 text to file-name-safe characters, which makes its result a one-way
/// token: the same text and key always give the same token (nothing random enters), and it
/// names a saveable asset's save file. Decrypt takes the unstripped Base64 form.
class TextEncryption
{
public:
    /// The file-name token of `plainString`: its Base64 cipher text without "+", "/" and "=".
    static std::string Encrypt(std::string_view plainString, std::string_view keyStr);
    /// The text of an unstripped Base64 cipher text. Throws std::invalid_argument for text
    /// that is not Base64 and OpenSslError for cipher text that is not whole blocks or is
    /// badly padded (a wrong key).
    static std::string Decrypt(std::string_view encryptedString, std::string_view keyStr);

    /// The Base64 cipher text before stripping (what Decrypt reads back).
    static std::string EncryptToBase64(std::string_view plainString, std::string_view keyStr);
    /// The cipher of the key string: Triple DES (two keys) in ECB mode, PKCS #7 padding.
    static CipherContext GetCryptoProvider(std::string_view keyStr);
    /// `str` without every character that is neither a letter nor a decimal digit nor "-"
    /// nor "_", the rest in order. Letters and digits outside ASCII are those the C library's
    /// UTF-8 classification names so; bytes that are not valid UTF-8 are dropped.
    static std::string RemoveNonAlphanumericChars(std::string_view str);
};

} // namespace persistence
