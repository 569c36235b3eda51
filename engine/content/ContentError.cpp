/*
 * Composes the text of a content error, such as "a.json at /type: expected ...", leaving out the
 * "at" part when the path is empty, and escapes the steps of JSON pointers.
 */
#include "engine/content/ContentError.h"

namespace engine
{
namespace
{
std::string Describe(const std::string& file, const std::string& jsonPath, const std::string& expected)
{
    std::string where = jsonPath.empty() ? file : file + " at " + jsonPath;
    return where + ": expected " + expected;
}
} // namespace

// The base class is initialized first, so Describe reads the strings before they are moved into
// the members.
ContentError::ContentError(std::string file, std::string jsonPath, std::string expected)
    : std::runtime_error(Describe(file, jsonPath, expected)), _file(std::move(file)), _jsonPath(std::move(jsonPath)),
      _expected(std::move(expected))
{
}

void ContentError::AppendPointerSegment(std::string& pointer, std::string_view segment)
{
    pointer += '/';
    for (char c : segment)
    {
        if (c == '~')
        {
            pointer += "~0";
        }
        else if (c == '/')
        {
            pointer += "~1";
        }
        else
        {
            pointer += c;
        }
    }
}

} // namespace engine
