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
        Click,
        Inspect,
        Key,
        Screenshot,
        Quit
    };
    double At = 0.0;
    Kind What = Kind::Quit;
    float X = 0.0f;       // tap
    float Y = 0.0f;       // tap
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
/// comment. `type TEXT` becomes one key command per character, 0.1 s apart. The commands
/// come back sorted by time (stable for equal times).
std::vector<ScriptCommand> ParseScript(const std::filesystem::path& file);
std::vector<ScriptCommand> ParseScriptText(const std::string& text, const std::string& fileName);

/// True for the key names a script and the physical keyboard know: a-z, space, return, backspace.
bool IsKeyName(const std::string& name);

} // namespace app
