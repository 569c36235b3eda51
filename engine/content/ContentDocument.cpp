#include "engine/content/ContentDocument.h"

#include "engine/content/ContentError.h"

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

private:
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

    std::string Path() const
    {
        std::string path;
        for (const Open& open : _open)
        {
            ContentError::AppendPointerSegment(path, open.IsArray ? std::to_string(open.Index) : open.Key);
        }
        return path;
    }

    const std::string& _file;
    std::vector<Open> _open;
};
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
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
        std::string what = e.what();
        auto end = what.find("] ");
        throw ContentError(file, "", "valid JSON (" + (end == std::string::npos ? what : what.substr(end + 2)) + ")");
    }
}

} // namespace engine
