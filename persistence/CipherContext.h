#pragma once

#include "persistence/Bytes.h"

#include <memory>

struct evp_cipher_ctx_st;
struct evp_cipher_st;

namespace persistence
{

/// A block cipher with its key set and PKCS #7 padding, ready to run one message at a time
/// in either direction. The caller gives each message its initialisation vector in Begin.
///
/// Streaming use: Begin, then Update for each piece, then Finish once. Update's output
/// buffer must hold input.size() + BlockSize() bytes; Finish's must hold BlockSize() bytes.
/// A decryption holds back the last block until Finish, which checks and strips the padding.
/// Every failure (bad padding, cipher text not a whole number of blocks) throws OpenSslError.
class CipherContext
{
public:
    enum class Direction
    {
        Encrypt,
        Decrypt
    };

    /// AES with a 256-bit key (a 128-bit block), CBC mode. `key` must hold 32 bytes.
    static CipherContext Aes256Cbc(ByteSpan key);
    /// Two-key Triple DES (key 1, key 2, key 1), ECB mode. `key` must hold 16 bytes: the
    /// first 8 are keys 1 and 3, the last 8 key 2.
    static CipherContext TripleDesEcb(ByteSpan key);

    CipherContext(CipherContext&&) noexcept;
    CipherContext& operator=(CipherContext&&) noexcept;
    ~CipherContext();

    std::size_t BlockSize() const { return _blockSize; }

    /// Starts a new message. `iv` must hold as many bytes as the mode takes (16 for CBC, none
    /// for ECB).
    void Begin(Direction direction, ByteSpan iv = {});
    /// Feeds one piece; returns the number of bytes written to `out`.
    std::size_t Update(ByteSpan input, std::uint8_t* out);
    /// Ends the message; returns the number of bytes written to `out`.
    std::size_t Finish(std::uint8_t* out);

    /// Runs one whole message: Begin, Update over all of `input`, Finish.
    Bytes Transform(Direction direction, ByteSpan input, ByteSpan iv = {});

private:
    CipherContext(const char* name, const evp_cipher_st* cipher, ByteSpan key, std::size_t keySize);

    struct Free
    {
        void operator()(evp_cipher_ctx_st* context) const;
    };
    /// Wipes the key from memory when the context goes away.
    struct KeyWiper
    {
        void operator()(Bytes* key) const;
    };

    const char* _name;
    const evp_cipher_st* _cipher;
    std::unique_ptr<Bytes, KeyWiper> _key;
    std::unique_ptr<evp_cipher_ctx_st, Free> _context;
    std::size_t _blockSize;
    /// Bytes of initialisation vector the mode takes (0 for ECB).
    std::size_t _ivSize;
    Direction _direction = Direction::Encrypt;
};

} // namespace persistence
