#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine
{

/// Content that cannot be loaded: names the file (relative to the content root), the JSON
/// path inside it (a JSON pointer such as "/objects/2/components/0/_speed", empty for the
/// whole file) and what was expected there.
class ContentError : public std::runtime_error
{
public:
    ContentError(std::string file, std::string jsonPath, std::string expected);

    const std::string& File() const { return _file; }
    const std::string& JsonPath() const { return _jsonPath; }
    const std::string& Expected() const { return _expected; }

    /// Appends "/segment" to a JSON pointer, escaping '~' as "~0" and '/' as "~1" so that a key
    /// holding either still names one step of the path.
    static void AppendPointerSegment(std::string& pointer, std::string_view segment);

private:
    std::string _file;
    std::string _jsonPath;
    std::string _expected;
};

} // namespace engine
