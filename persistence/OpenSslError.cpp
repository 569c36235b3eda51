/*
 * Builds the exception text by draining the library's error queue into one line.
 */
#include "persistence/OpenSslError.h"

#include <openssl/err.h>

namespace persistence
{
namespace
{
std::string Describe(const std::string& operation)
{
    std::string text = operation;
    const char* separator = ": ";
    // Each call removes the oldest entry and 0 means empty, so two reasons give "operation: first;
    // second".
    while (unsigned long code = ERR_get_error())
    {
        const char* reason = ERR_reason_error_string(code);
        text += separator;
        text += reason != nullptr ? reason : "error " + std::to_string(code);
        separator = "; ";
    }
    return text;
}
} // namespace

OpenSslError::OpenSslError(const std::string& operation) : std::runtime_error(Describe(operation)) {}

} // namespace persistence
