#pragma once

#include "persistence/Bytes.h"
#include "persistence/CipherContext.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace persistence
{

/// Turns one plain file into one encrypted container file and back.
///
/// Container layout: a clear header of a 16-byte random initialisation vector and a 16-byte
/// random salt, then one AES-256-CBC cipher text (PKCS #7 padding) of the inner stream:
/// the content length n (signed 64-bit little-endian), FcTag (unsigned 64-bit little-endian),
/// the n content bytes and the 32-byte SHA-256 of the content. The key is PBKDF2-HMAC-SHA1
/// of the password's UTF-8 bytes and the salt, 1000 iterations, so every container has its
/// own key. A container of n content bytes holds 32 + 16 * ((n + 48) / 16 + 1) bytes.
///
/// Both operations stream in one pass through fixed buffers of BufferSize bytes, so memory
/// use does not grow with the file. All files they open are closed on every path; neither
/// deletes its output when it fails (that is the caller's choice).
class Encryption
{
public:
    /// Bytes copied per step.
    static constexpr std::int32_t BufferSize = 131072;
    /// Written into every container and compared on reading: proves the password was right
    /// and the stream is a container of this system. The bytes spell "TYPEDROP".
    static constexpr std::uint64_t FcTag = 0x504F524445505954ull;
    static constexpr int KeyIterations = 1000;
    static constexpr std::size_t IvSize = 16;
    static constexpr std::size_t SaltSize = 16;
    static constexpr std::size_t HeaderSize = IvSize + SaltSize;
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t DigestSize = 32;

    /// Reads the whole plain file `inFile` and writes the container `outFile` (created, or
    /// replaced). The input is opened first, so a missing input leaves no output behind.
    /// Throws std::filesystem::filesystem_error (naming the file) or OpenSslError.
    static void EncryptFile(const std::filesystem::path& inFile, const std::filesystem::path& outFile,
                            const std::string& password);

    /// Reads the container `inFile`, writes its content to `outFile` (created, or replaced)
    /// and verifies it, in this order: the file's size is whole blocks of at least an empty
    /// container's, the tag (before anything is written), the digest (after all content was
    /// written), nothing after the digest, the length and the file's size for that length.
    /// Every failed check of the container itself is a CryptoHelpException: "File destroyed"
    /// for a wrong tag, a missing or different digest, bytes after the digest or bad padding
    /// (a wrong password shows as a wrong tag or as bad padding); "File size mismatch" for a
    /// file of the wrong size or fewer content bytes than the stored length. Any other error
    /// (std::filesystem::filesystem_error naming the file, OpenSslError) is one of reading
    /// or writing, not of the container.
    static void DecryptFile(const std::filesystem::path& inFile, const std::filesystem::path& outFile,
                            const std::string& password);

    /// The container of `plain`, built in memory: the same format as EncryptFile writes.
    static Bytes EncryptBytes(ByteSpan plain, const std::string& password);
    /// The content of the container `container`, decrypted and checked in memory exactly as
    /// DecryptFile does (the same exceptions); no byte of it touches a disk.
    static Bytes DecryptBytes(ByteSpan container, const std::string& password);

    /// The container's AES-256-CBC cipher, keyed from the password and the salt; the caller
    /// gives it the initialisation vector.
    static CipherContext CreateRijndael(const std::string& password, ByteSpan salt);
    /// PBKDF2 with HMAC-SHA1 (RFC 2898) of the password's UTF-8 bytes: `length` bytes.
    static Bytes DeriveKey(std::string_view password, ByteSpan salt, int iterations, std::size_t length);
    /// `count` bytes from the cryptographically strong random source.
    static Bytes GenerateRandomBytes(std::int32_t count);
    /// True when both hold the same bytes; false at once when their counts differ.
    static bool CheckByteArrays(ByteSpan b1, ByteSpan b2);
    /// The size of the container for `contentLength` content bytes.
    static std::uint64_t ContainerSize(std::uint64_t contentLength);

    /// The kinds of copy step, as the copy observer sees them.
    enum class CopyStep
    {
        Encrypt,         ///< one chunk read from the plain file and written enciphered
        DecryptFull,     ///< one step of up to BufferSize content bytes
        DecryptRemainder ///< the last step, of the stored length modulo BufferSize
    };
    /// Called after each copy step with the number of bytes it moved, once they are in the
    /// output file. A throwing observer aborts the operation like a failing disk would.
    using CopyObserver = std::function<void(CopyStep step, std::size_t bytes)>;
    /// Sets (or with nullptr clears) the observer; for tests and progress displays.
    static void SetCopyObserver(CopyObserver observer);
};

} // namespace persistence
