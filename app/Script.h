#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace app
{

/// One command of a script, at a time of the unscaled clock.
struct ScriptCommand
{
    enum class Kind
    {
        Tap,
        Press,
        Move,
        Release,
        Click,
        Inspect,
        Key,
        Screenshot,
        /// The social service covers the game (hide) or shows it again (show).
        Hide,
        Show,
        Quit
    };
    double At = 0.0;
    Kind What = Kind::Quit;
    float X = 0.0f;       // tap, press, move
    float Y = 0.0f;       // tap, press, move
    int Button = 0;       // tap, press, release: 0 left (primary), 1 right, 2 middle
    std::string Argument; // click or inspect path, key name, screenshot file
    int Line = 0;         // line of the script file, for errors
};

/// A script that cannot be run: the message names the file and the line.
class ScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Reads a script: one command a line, "<seconds> <command> [arguments]", '#' starts a
/// comment. `type TEXT` becomes one key command per character, 0.1 s apart; `drag X1 Y1 X2 Y2
/// SECONDS` a press, a move every 1/60 s along the line and a release one frame after the last
/// move. The commands come back sorted by time (stable for equal times).
std::vector<ScriptCommand> ParseScript(const std::filesystem::path& file);
std::vector<ScriptCommand> ParseScriptText(const std::string& text, const std::string& fileName);

/// True for the key names a script and the physical keyboard know: a-z, space, return, backspace.
bool IsKeyName(const std::string& name);

} // namespace app
