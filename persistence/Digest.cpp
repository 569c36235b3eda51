/*
 * Computes a hash over data fed in pieces, using an OpenSSL digest context that the object owns.
 * The factories choose the algorithm and the constructor starts it, so Update can be called at
 * once and Finish then yields the result.
 */
#include "persistence/Digest.h"

#include "persistence/OpenSslError.h"

#include <openssl/evp.h>

namespace persistence
{

void Digest::Free::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

Digest::Digest(const char* name, const EVP_MD* md) : _name(name), _context(EVP_MD_CTX_new())
{
    // The null test comes first so that initialisation never runs on a context that could not be
    // allocated.
    if (!_context || EVP_DigestInit_ex(_context.get(), md, nullptr) != 1)
    {
        throw OpenSslError(std::string(_name) + " start");
    }
    _size = static_cast<std::size_t>(EVP_MD_get_size(md));
}

Digest Digest::Sha256()
{
    return Digest("SHA-256", EVP_sha256());
}

Digest Digest::Md5()
{
    return Digest("MD5", EVP_md5());
}

Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;
Digest::~Digest() = default;

void Digest::Update(ByteSpan data)
{
    if (EVP_DigestUpdate(_context.get(), data.data(), data.size()) != 1)
    {
        throw OpenSslError(std::string(_name) + " update");
    }
}

Bytes Digest::Finish()
{
    // The buffer must have its full size beforehand, because the library writes straight into it
    // and reports the length afterwards.
    Bytes out(_size);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(_context.get(), out.data(), &length) != 1)
    {
        throw OpenSslError(std::string(_name) + " finish");
    }
    out.resize(length);
    return out;
}

} // namespace persistence
