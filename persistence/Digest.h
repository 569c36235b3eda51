#pragma once

#include "persistence/Bytes.h"

#include <memory>

struct evp_md_ctx_st;
struct evp_md_st;

namespace persistence
{

/// A message digest computed piece by piece: SHA-256 for the container, MD5 for the key of
/// the file-name token.
class Digest
{
public:
    static Digest Sha256();
    static Digest Md5();

    Digest(Digest&&) noexcept;
    Digest& operator=(Digest&&) noexcept;
    ~Digest();

    void Update(ByteSpan data);
    /// The digest of everything fed since creation. Call once.
    Bytes Finish();

private:
    Digest(const char* name, const evp_md_st* algorithm);

    struct Free
    {
        void operator()(evp_md_ctx_st* context) const;
    };
    const char* _name;
    std::unique_ptr<evp_md_ctx_st, Free> _context;
    /// The digest's length in bytes (32 for SHA-256, 16 for MD5).
    std::size_t _size;
};

} // namespace persistence
