#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine
{

/// Turns the text of a content file into JSON. Comments (// and /* */) are allowed, so that
/// designers can annotate their files; a syntax error, a number out of range, nesting deeper
/// than MaxDepth or a key given twice in one object (which JSON readers would otherwise
/// resolve silently to the last value) is a ContentError naming the file and the JSON path.
class ContentDocument
{
public:
    /// The deepest nesting of arrays and objects a content file may have.
    static constexpr std::size_t MaxDepth = 256;

    static nlohmann::json Parse(const std::string& text, const std::string& file);
};

} // namespace engine
