#include "app/Script.h"

#include "app/ParseNumber.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app
{
namespace
{
constexpr double TypeInterval = 0.1;
/// Taps farther than this from the origin are typing mistakes: no screen is that large.
constexpr double MaxPixel = 100000.0;

std::string Trim(const std::string& s)
{
    auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
    {
        return {};
    }
    auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}
} // namespace

bool IsKeyName(const std::string& name)
{
    return (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') || name == "space" || name == "return" ||
           name == "backspace";
}

std::vector<ScriptCommand> ParseScriptText(const std::string& text, const std::string& fileName)
{
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw))
    {
        ++lineNumber;
        auto fail = [&](const std::string& what)
        { throw ScriptError(fileName + ":" + std::to_string(lineNumber) + ": " + what); };
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty())
        {
            continue;
        }
        std::istringstream words(line);
        std::string timeText, name;
        words >> timeText >> name;
        std::string rest;
        std::getline(words, rest);
        // The text to type starts after the one blank that ends the command word, so further
        // spaces are typed; blanks at the end (before a comment) are not.
        const std::string typed = rest.empty() ? rest : rest.substr(1, rest.find_last_not_of(" \t\r"));
        rest = Trim(rest);

        ScriptCommand command;
        command.Line = lineNumber;
        if (!ParseSeconds(timeText, command.At))
        {
            fail("expected a time in seconds from 0 to " + std::to_string(static_cast<int>(MaxSeconds)) +
                 " at the start of the line, found '" + timeText + "'");
        }
        if (name == "tap")
        {
            std::istringstream xy(rest);
            std::string xs, ys, extra;
            xy >> xs >> ys >> extra;
            if (xs.empty() || ys.empty() || !extra.empty())
            {
                fail("tap expects two pixel coordinates: tap X Y");
            }
            double x = 0, y = 0;
            if (!ParseNumber(xs, x) || !ParseNumber(ys, y) || std::abs(x) > MaxPixel || std::abs(y) > MaxPixel)
            {
                fail("tap expects two pixel coordinates within " + std::to_string(static_cast<int>(MaxPixel)) +
                     " of the origin, found '" + xs + " " + ys + "'");
            }
            command.What = ScriptCommand::Kind::Tap;
            command.X = static_cast<float>(x);
            command.Y = static_cast<float>(y);
        }
        else if (name == "click" || name == "inspect" || name == "screenshot")
        {
            if (rest.empty())
            {
                fail(name + " expects " + (name == "screenshot" ? "a file name" : "an object path"));
            }
            command.What = name == "click"     ? ScriptCommand::Kind::Click
                           : name == "inspect" ? ScriptCommand::Kind::Inspect
                                               : ScriptCommand::Kind::Screenshot;
            command.Argument = rest;
        }
        else if (name == "key")
        {
            if (!IsKeyName(rest))
            {
                fail("key expects a letter a-z, space, return or backspace, found '" + rest + "'");
            }
            command.What = ScriptCommand::Kind::Key;
            command.Argument = rest;
        }
        else if (name == "type")
        {
            if (rest.empty())
            {
                fail("type expects a text");
            }
            double at = command.At;
            for (char c : typed)
            {
                std::string key =
                    c == ' ' ? "space" : std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
                if (!IsKeyName(key))
                {
                    fail(std::string("type can only type letters and spaces, found '") + c + "'");
                }
                ScriptCommand press = command;
                press.What = ScriptCommand::Kind::Key;
                press.Argument = key;
                press.At = at;
                commands.push_back(press);
                at += TypeInterval;
            }
            continue;
        }
        else if (name == "quit")
        {
            if (!rest.empty())
            {
                fail("quit takes no arguments");
            }
            command.What = ScriptCommand::Kind::Quit;
        }
        else
        {
            fail("unknown command '" + name + "' (known: tap, click, inspect, key, type, screenshot, quit)");
        }
        commands.push_back(command);
    }
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.At < b.At; });
    return commands;
}

std::vector<ScriptCommand> ParseScript(const std::filesystem::path& file)
{
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
    {
        throw ScriptError(file.string() + ": cannot open the script file: it is a folder");
    }
    std::ifstream in(file);
    if (!in)
    {
        throw ScriptError(file.string() + ": cannot open the script file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
    {
        throw ScriptError(file.string() + ": cannot read the script file");
    }
    return ParseScriptText(text.str(), file.string());
}

} // namespace app
