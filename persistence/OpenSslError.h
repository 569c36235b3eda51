#pragma once

#include <stdexcept>
#include <string>

namespace persistence
{

/// A failure reported by the cryptography library. Its text names the operation that failed
/// and carries the library's own reasons (e.g. "AES-256-CBC decryption: bad decrypt"). Taking
/// the error empties the library's error queue of this thread.
class OpenSslError : public std::runtime_error
{
public:
    explicit OpenSslError(const std::string& operation);
};

} // namespace persistence
