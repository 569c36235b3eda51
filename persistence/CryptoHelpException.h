#pragma once

#include <stdexcept>
#include <string>

namespace persistence
{

/// A container that failed its own checks: raised only with the texts FileDestroyed (wrong
/// tag or digest: wrong password or damage) and FileSizeMismatch (fewer content bytes than
/// the stored length).
class CryptoHelpException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;

    static constexpr const char* FileDestroyed = "File destroyed";
    static constexpr const char* FileSizeMismatch = "File size mismatch";
};

} // namespace persistence
