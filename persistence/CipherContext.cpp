/*
 * Wraps an OpenSSL cipher context, turning each failing library call into an exception that names
 * the cipher and direction. The two factories fix algorithm and key length, and the private
 * constructor checks the key against it. The object keeps its own copy of the key because Begin
 * needs it anew for each message, so one object can run many messages in turn. Transform chains
 * Begin, Update and Finish over a single buffer.
 */
#include "persistence/CipherContext.h"

#include "persistence/OpenSslError.h"

#include <climits>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <stdexcept>
#include <string>

namespace persistence
{
namespace
{
const char* DirectionName(CipherContext::Direction direction)
{
    return direction == CipherContext::Direction::Encrypt ? "encryption" : "decryption";
}
} // namespace

void CipherContext::Free::operator()(evp_cipher_ctx_st* context) const
{
    EVP_CIPHER_CTX_free(context);
}

void CipherContext::KeyWiper::operator()(Bytes* key) const
{
    // Wiping has to come before the delete, while the memory is still owned. OPENSSL_cleanse is
    // used because a plain memset on memory about to be freed may be optimised away.
    OPENSSL_cleanse(key->data(), key->size());
    delete key;
}

CipherContext::CipherContext(const char* name, const EVP_CIPHER* cipher, ByteSpan key, std::size_t keySize)
    : _name(name), _cipher(cipher), _key(new Bytes(key.begin(), key.end())), _context(EVP_CIPHER_CTX_new()),
      _blockSize(static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher))),
      _ivSize(static_cast<std::size_t>(EVP_CIPHER_get_iv_length(cipher)))
{
    // The key is already copied at this point; if a check throws, the member's deleter still wipes
    // that copy.
    if (key.size() != keySize)
    {
        throw std::invalid_argument(std::string(name) + " needs a key of " + std::to_string(keySize) + " bytes, got " +
                                    std::to_string(key.size()));
    }
    if (!_context)
    {
        throw OpenSslError(std::string(name) + " context");
    }
}

CipherContext CipherContext::Aes256Cbc(ByteSpan key)
{
    return CipherContext("AES-256-CBC", EVP_aes_256_cbc(), key, 32);
}

CipherContext CipherContext::TripleDesEcb(ByteSpan key)
{
    return CipherContext("DES-EDE-ECB", EVP_des_ede_ecb(), key, 16);
}

CipherContext::CipherContext(CipherContext&&) noexcept = default;
CipherContext& CipherContext::operator=(CipherContext&&) noexcept = default;
CipherContext::~CipherContext() = default;

void CipherContext::Begin(Direction direction, ByteSpan iv)
{
    // OpenSSL receives only a pointer to the vector, with no length, so a short one would be read
    // past its end.
    if (iv.size() != _ivSize)
    {
        throw std::invalid_argument(std::string(_name) + " needs an initialisation vector of " +
                                    std::to_string(_ivSize) + " bytes, got " + std::to_string(iv.size()));
    }
    // Kept only so that errors in Update and Finish can name the direction.
    _direction = direction;
    // The key is set again for every message: AES needs a different key schedule per direction.
    const int encrypt = direction == Direction::Encrypt ? 1 : 0;
    if (EVP_CipherInit_ex2(_context.get(), _cipher, _key->data(), iv.empty() ? nullptr : iv.data(), encrypt, nullptr) !=
            1 ||
        EVP_CIPHER_CTX_set_padding(_context.get(), 1) != 1)
    {
        throw OpenSslError(std::string(_name) + " " + DirectionName(direction) + " start");
    }
}

std::size_t CipherContext::Update(ByteSpan input, std::uint8_t* out)
{
    // OpenSSL counts in int, and an update can write up to a block more than it is fed, so both
    // input and output lengths must fit.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - _blockSize)
    {
        throw std::length_error(std::string(_name) + ": piece too large for one update");
    }
    int written = 0;
    if (EVP_CipherUpdate(_context.get(), out, &written, input.data(), static_cast<int>(input.size())) != 1)
    {
        throw OpenSslError(std::string(_name) + " " + DirectionName(_direction));
    }
    return static_cast<std::size_t>(written);
}

std::size_t CipherContext::Finish(std::uint8_t* out)
{
    int written = 0;
    // Encrypting writes the padded last block here; decrypting writes what remains of it once the
    // padding is removed, which may be 0 bytes.
    if (EVP_CipherFinal_ex(_context.get(), out, &written) != 1)
    {
        throw OpenSslError(std::string(_name) + " " + DirectionName(_direction));
    }
    return static_cast<std::size_t>(written);
}

Bytes CipherContext::Transform(Direction direction, ByteSpan input, ByteSpan iv)
{
    Begin(direction, iv);
    // One spare block covers Update and one covers Finish. Encrypting 20 bytes with AES reserves
    // 52: Update writes 16, Finish 16 more, and the result shrinks to 32.
    Bytes out(input.size() + 2 * _blockSize);
    std::size_t length = Update(input, out.data());
    length += Finish(out.data() + length);
    out.resize(length);
    return out;
}

} // namespace persistence
