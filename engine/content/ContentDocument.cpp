#include "engine/content/ContentDocument.h"

#include "engine/content/ContentError.h"

#include <limits>
#include <set>
#include <vector>

namespace engine
{
namespace
{
// Follows the parser through nested objects and arrays to know the keys of every open
// object and the JSON path of the value being read.
class DuplicateKeyGuard
{
public:
    explicit DuplicateKeyGuard(const std::string& file) : _file(file) {}

    bool operator()(int, nlohmann::json::parse_event_t event, const nlohmann::json& parsed)
    {
        using Event = nlohmann::json::parse_event_t;
        switch (event)
        {
            case Event::object_start:
            case Event::array_start:
                if (_open.size() >= ContentDocument::MaxDepth)
                {
                    // Stops here: the parser and every walk over the parsed values recurse.
                    throw ContentError(_file, Path(ShownDepth) + "/...",
                                       "arrays and objects nested at most " +
                                           std::to_string(ContentDocument::MaxDepth) + " deep");
                }
                _open.push_back({event == Event::array_start, 0, {}, {}});
                break;
            case Event::object_end:
            case Event::array_end:
                _open.pop_back();
                CountElement();
                break;
            case Event::key:
                Key(parsed.get<std::string>());
                break;
            case Event::value:
                CountElement();
                break;
        }
        return true;
    }

    /// The JSON pointer of the value being read, of at most `segments` steps.
    std::string Path(std::size_t segments = std::numeric_limits<std::size_t>::max()) const
    {
        std::string path;
        for (std::size_t i = 0; i < _open.size() && i < segments; ++i)
        {
            const Open& open = _open[i];
            ContentError::AppendPointerSegment(path, open.IsArray ? std::to_string(open.Index) : open.Key);
        }
        return path;
    }

private:
    /// How much of the path a nesting error shows: enough to find the place.
    static constexpr std::size_t ShownDepth = 12;

    struct Open
    {
        bool IsArray;
        std::size_t Index;
        std::set<std::string> Keys;
        std::string Key;
    };

    void CountElement()
    {
        if (!_open.empty() && _open.back().IsArray)
        {
            ++_open.back().Index;
        }
    }

    void Key(const std::string& key)
    {
        Open& object = _open.back();
        object.Key = key;
        if (!object.Keys.insert(key).second)
        {
            throw ContentError(_file, Path(), "each key once per object; \"" + key + "\" is given twice");
        }
    }

    const std::string& _file;
    std::vector<Open> _open;
};

/// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string LibraryReason(const nlohmann::json::exception& e)
{
    std::string what = e.what();
    auto end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
}
} // namespace

nlohmann::json ContentDocument::Parse(const std::string& text, const std::string& file)
{
    DuplicateKeyGuard guard(file);
    try
    {
        return nlohmann::json::parse(text, std::ref(guard), true, true);
    }
    catch (const nlohmann::json::parse_error& e)
    {
        // A syntax error: its line and column say where.
        throw ContentError(file, "", "valid JSON (" + LibraryReason(e) + ")");
    }
    catch (const nlohmann::json::exception& e)
    {
        // A number out of range (1e400), found at the value being read.
        throw ContentError(file, guard.Path(), "valid JSON (" + LibraryReason(e) + ")");
    }
}

} // namespace engine
