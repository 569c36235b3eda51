/*
 * Runs the game's executable as a child process for the end-to-end tests and turns what it leaves
 * behind into values they can check. Each run is one shell command line built from quoted
 * arguments, with its output sent to files in the caller's scratch folder. Those files are read
 * back once the command has ended, and a game run's trace is parsed into one JSON object per line
 * for the queries on the result. The level counts come from the content folder's JSON.
 */
#include "RunFixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace apptest
{
namespace
{
// Single quotes keep the shell from expanding anything; a quote inside closes the string, adds an
// escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
    {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}
} // namespace

// An empty name matches lines of that kind whatever their name; matches keep the trace's order.
std::vector<nlohmann::json> RunResult::Lines(const std::string& kind, const std::string& name) const
{
    std::vector<nlohmann::json> out;
    for (const auto& line : Trace)
    {
        if (line.value("kind", "") == kind && (name.empty() || line.value("name", "") == name))
        {
            out.push_back(line);
        }
    }
    return out;
}

std::vector<nlohmann::json> RunResult::Inspections(const std::string& path) const
{
    std::vector<nlohmann::json> out;
    for (const auto& line : Lines("inspect"))
    {
        if (line.value("path", "") == path)
        {
            out.push_back(line);
        }
    }
    return out;
}

bool RunResult::Logged(const std::string& text) const
{
    for (const auto& line : Lines("log"))
    {
        if (line.value("text", "").find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

RunResult RunTypedrop(const Scratch& scratch, const std::vector<std::string>& args, RunMode mode)
{
    const std::filesystem::path trace = scratch.Path() / "trace.jsonl";
    const std::filesystem::path output = scratch.Path() / "output.txt";
    // A second run on the same scratch must not read the first one's trace. The data folder stays,
    // so saved progress carries over.
    std::filesystem::remove(trace);
    std::string command = mode == RunMode::Headless
                              ? Quote(TYPEDROP_EXE) + " --headless"
                              : "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Quote(TYPEDROP_EXE);
    command += " --data-dir " + Quote((scratch.Path() / "data").string()) + " --trace " + Quote(trace.string());
    for (const auto& arg : args)
    {
        command += " " + Quote(arg);
    }
    // The order matters: stderr joins stdout only after stdout points at the file.
    command += " > " + Quote(output.string()) + " 2>&1";
    int status = std::system(command.c_str());

    RunResult result;
    // Real exit codes are 0 to 255, so -1 marks a command that did not exit normally.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Output = Scratch::Read(output);
    std::istringstream lines(Scratch::Read(trace));
    std::string line;
    while (std::getline(lines, line))
    {
        // A line that is not whole JSON throws here.
        result.Trace.push_back(nlohmann::json::parse(line));
    }
    return result;
}

CommandRun RunCommand(const Scratch& scratch, const std::vector<std::string>& command)
{
    std::string line;
    for (const auto& arg : command)
    {
        line += (line.empty() ? "" : " ") + Quote(arg);
    }
    const auto out = scratch.Path() / "command.out";
    const auto err = scratch.Path() / "command.err";
    line += " > " + Quote(out.string()) + " 2> " + Quote(err.string());
    int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Scratch::Read(out), Scratch::Read(err)};
}

CommandRun RunTool(const Scratch& scratch, const std::string& tool, const std::vector<std::string>& args)
{
    std::vector<std::string> command = {TYPEDROP_EXE, tool};
    command.insert(command.end(), args.begin(), args.end());
    return RunCommand(scratch, command);
}

std::filesystem::path ProjectContent()
{
    return TYPEDROP_CONTENT_DIR;
}

int CountLevels()
{
    std::ifstream in(ProjectContent() / "assets" / "Levels.asset.json");
    return static_cast<int>(nlohmann::json::parse(in)["LevelControllers"].size());
}

int HandMadeLevels()
{
    std::ifstream in(ProjectContent().parent_path() / "tools" / "content" / "generated_levels.json");
    // Without the generated list, every level counts as hand-made; with 30 levels and 10 listed,
    // 20 remain.
    return CountLevels() - (in ? static_cast<int>(nlohmann::json::parse(in).size()) : 0);
}

// Callers check indices from 0 up to this count, so hand-made levels must come first in the level
// list.
int LevelsCheckedHere()
{
#ifdef TYPEDROP_HAND_MADE_LEVELS_ONLY
    return HandMadeLevels();
#else
    return CountLevels();
#endif
}

} // namespace apptest
