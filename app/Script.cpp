/*
 * Turns a text script into a list of timed input commands. ParseScript reads the file and hands
 * its content to ParseScriptText, which works line by line: cut the comment, read the time and the
 * command word, check the arguments, then append. A command adds one entry, except that drag and
 * type expand into entries with their own times, so the list is sorted once at the end. The first
 * bad line throws ScriptError and no partial list is returned.
 */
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
/// The step of a drag's moves and the wait before its release: one headless frame.
constexpr double DragStep = 1.0 / 60.0;
/// Drags longer than this are typing mistakes (and would be thousands of moves).
constexpr double MaxDragSeconds = 60.0;
/// Taps farther than this from the origin are typing mistakes: no screen is that large.
constexpr double MaxPixel = 100000.0;

// Strips '\r' along with blanks and tabs, so a script saved with Windows line endings parses the
// same. Text of blanks alone gives an empty string.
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
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
    {
        words.push_back(word);
    }
    return words;
}

/// A pointer button by name: left (the default), right or middle.
bool ParseButton(const std::string& name, int& button)
{
    static const std::pair<const char*, int> Names[] = {{"left", 0}, {"right", 1}, {"middle", 2}};
    for (auto [known, value] : Names)
    {
        if (name == known)
        {
            button = value;
            return true;
        }
    }
    return false;
}

/// Reads a screen point: two finite numbers within MaxPixel of the origin.
bool ParsePoint(const std::string& xs, const std::string& ys, float& x, float& y)
{
    double px = 0, py = 0;
    // The limit is tested on the doubles, before they are narrowed to float, and x and y stay
    // untouched on failure.
    if (!ParseNumber(xs, px) || !ParseNumber(ys, py) || std::abs(px) > MaxPixel || std::abs(py) > MaxPixel)
    {
        return false;
    }
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    return true;
}
} // namespace

// Lower case only: "a" is a key name and "A" is not. The type command lowers its letters before
// asking, while the key command passes its argument as written.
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
        // Without a '#', find gives npos and substr keeps the whole line. With one, everything
        // after it is dropped wherever it stands, so no argument can contain that character.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty())
        {
            continue;
        }
        std::istringstream words(line);
        std::string timeText, name;
        words >> timeText >> name;
        std::string rest;
        // Extraction stops right after the command word, so rest still begins with the blank that
        // follows it. For "2 type  hi" rest is two blanks and "hi", and typed keeps one of those
        // blanks.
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
        std::vector<std::string> args = Words(rest);
        // Reads args[at] and args[at + 1] without a size check, so each branch has to check the
        // argument count first.
        auto point = [&](std::size_t at, const std::string& usage)
        {
            if (!ParsePoint(args[at], args[at + 1], command.X, command.Y))
            {
                fail(usage + " expects pixel coordinates within " + std::to_string(static_cast<int>(MaxPixel)) +
                     " of the origin, found '" + args[at] + " " + args[at + 1] + "'");
            }
        };
        // A missing button name is accepted and leaves command.Button at 0, the left button.
        auto button = [&](std::size_t at, const std::string& usage)
        {
            if (args.size() > at && !ParseButton(args[at], command.Button))
            {
                fail(usage + ": the button is left, right or middle, found '" + args[at] + "'");
            }
        };
        if (name == "tap" || name == "press")
        {
            const std::string usage = name + " X Y [left|right|middle]";
            if (args.size() < 2 || args.size() > 3)
            {
                fail(name + " expects two pixel coordinates and a button name if not left: " + usage);
            }
            point(0, name);
            button(2, usage);
            command.What = name == "tap" ? ScriptCommand::Kind::Tap : ScriptCommand::Kind::Press;
        }
        else if (name == "move")
        {
            if (args.size() != 2)
            {
                fail("move expects two pixel coordinates: move X Y");
            }
            point(0, name);
            command.What = ScriptCommand::Kind::Move;
        }
        else if (name == "release")
        {
            if (args.size() > 1)
            {
                fail("release expects at most a button name: release [left|right|middle]");
            }
            button(0, "release [left|right|middle]");
            command.What = ScriptCommand::Kind::Release;
        }
        else if (name == "drag")
        {
            double seconds = 0;
            if (args.size() != 5 || !ParseNumber(args[4], seconds) || seconds < 0.0 || seconds > MaxDragSeconds)
            {
                fail("drag expects two points and the seconds it takes (at most " +
                     std::to_string(static_cast<int>(MaxDragSeconds)) + "): drag X1 Y1 X2 Y2 SECONDS");
            }
            ScriptCommand to = command;
            point(0, name);
            float fromX = command.X, fromY = command.Y;
            point(2, name);
            float toX = command.X, toY = command.Y;
            ScriptCommand press = command;
            press.What = ScriptCommand::Kind::Press;
            press.X = fromX;
            press.Y = fromY;
            commands.push_back(press);
            // Rounds to whole frames, with at least one move so that the end point is reached. A
            // drag of 0.1 s gives 6 moves, and one of 0 s gives a single move at the press time,
            // which the stable sort keeps behind the press.
            int steps = std::max(1, static_cast<int>(std::lround(seconds / DragStep)));
            for (int k = 1; k <= steps; ++k)
            {
                float f = static_cast<float>(k) / static_cast<float>(steps);
                to.What = ScriptCommand::Kind::Move;
                to.At = command.At + seconds * k / steps;
                to.X = fromX + (toX - fromX) * f;
                to.Y = fromY + (toY - fromY) * f;
                commands.push_back(to);
            }
            ScriptCommand release = command;
            // By now command holds the second point, so the release happens where the drag ends.
            // It comes one step after the last move: a 0.1 s drag begun at 2 s releases at about
            // 2.117 s.
            release.What = ScriptCommand::Kind::Release;
            release.At = command.At + seconds + DragStep;
            commands.push_back(release);
            // The entries are already added; going on would append command itself as an extra one.
            continue;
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
            // The trimmed rest is used whole instead of args, so a path or file name may contain
            // blanks.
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
                // "Hi" at 2 s becomes h at 2.0 and i at 2.1. The cast to unsigned char is needed
                // because tolower is undefined for negative values other than EOF.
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
        else if (name == "quit" || name == "hide" || name == "show")
        {
            if (!rest.empty())
            {
                fail(name + " takes no arguments");
            }
            command.What = name == "quit"   ? ScriptCommand::Kind::Quit
                           : name == "hide" ? ScriptCommand::Kind::Hide
                                            : ScriptCommand::Kind::Show;
        }
        else
        {
            fail("unknown command '" + name +
                 "' (known: tap, press, move, release, drag, click, inspect, key, type, screenshot, hide, show, quit)");
        }
        commands.push_back(command);
    }
    // Expanded commands can reach past the times of later lines: a tap at 1.15 s written after a
    // type starting at 1 s lands between its second and third keys. Equal times keep file order,
    // so a press and a release given the same time are not swapped.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.At < b.At; });
    return commands;
}

std::vector<ScriptCommand> ParseScript(const std::filesystem::path& file)
{
    std::error_code error;
    // Checked separately because on some platforms a folder opens as a stream and only the reading
    // fails. This overload does not throw, so a missing file gives false here and is reported by
    // the open below.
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
    // Tests the input stream, not the output: an empty file inserts no characters and sets failbit
    // on text, yet it counts as a script with no commands.
    if (in.bad())
    {
        throw ScriptError(file.string() + ": cannot read the script file");
    }
    return ParseScriptText(text.str(), file.string());
}

} // namespace app
