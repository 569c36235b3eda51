#pragma once

#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace apptest
{

/// What a run of the real executable left behind.
struct RunResult
{
    int ExitCode = -1;
    std::string Output; // standard output and standard error together
    std::vector<nlohmann::json> Trace;

    /// Trace lines of that kind (and, for events, that name).
    std::vector<nlohmann::json> Lines(const std::string& kind, const std::string& name = {}) const;
    /// The inspect lines of the object at that path.
    std::vector<nlohmann::json> Inspections(const std::string& path) const;
    /// True if a log line of any level contains the text.
    bool Logged(const std::string& text) const;
};

/// A scratch folder for one test: data folder, scripts, traces.
using Scratch = testing_support::ScratchFolder;

/// How the executable is started: with --headless, or without it where there is no display
/// (no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER in its environment).
enum class RunMode
{
    Headless,
    NoDisplay
};

/// Runs typedrop with the given extra arguments, a fresh data folder inside the scratch folder
/// and a trace file, and collects exit code, output and trace.
RunResult RunTypedrop(const Scratch& scratch, const std::vector<std::string>& args, RunMode mode = RunMode::Headless);

/// What a run of a command left on its standard output and error.
struct CommandRun
{
    int ExitCode = -1;
    std::string Out;
    std::string Err;
    nlohmann::json Report() const { return nlohmann::json::parse(Out); }
};

/// Runs a program with its arguments (each quoted as it is), its output kept in the scratch folder.
CommandRun RunCommand(const Scratch& scratch, const std::vector<std::string>& command);

/// `typedrop <tool> args...`: the solver or the level generator.
CommandRun RunTool(const Scratch& scratch, const std::string& tool, const std::vector<std::string>& args);

std::filesystem::path ProjectContent();

/// The number of levels in the project's level list.
int CountLevels();

/// The hand-made levels, which come first: the list less the generated levels the content writer
/// appends (tools/content/generated_levels.json).
int HandMadeLevels();

/// The levels the checks of every level look at in this build, from level 0: all of them, or
/// only the hand-made ones in a sanitizer build, where each play costs many times more.
int LevelsCheckedHere();

} // namespace apptest
