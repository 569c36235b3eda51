#pragma once

#include "app/CommandLine.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <string>

namespace engine
{
class ContentDatabase;
class Runtime;
} // namespace engine

namespace app
{

/// Exit codes of the executable.
enum ExitCode
{
    ExitOk = 0,
    ExitRuntimeError = 1,
    ExitBadArguments = 2,
    ExitBadContent = 3
};

/// The log sink of the command line: warnings and errors on stderr, information lines (which
/// would drown a report) left to the trace.
void TerminalSink(engine::LogLevel level, const std::string& text);

/// The project's own content folder.
std::filesystem::path DefaultContentRoot();

/// Makes the content the run's own: the main database, the folder pictures are read from and
/// the runtime's build list. Throws a content error for a bad build list.
void AttachContent(engine::Runtime& runtime, engine::ContentDatabase& content);

/// Registers every component and data-asset type of every layer; a second call changes nothing.
void RegisterAllTypes();

/// Runs the game as the options say (window or headless, script, trace, screenshots) and
/// returns the exit code.
int RunGame(const Options& options);

/// The build index a run starts at: the logo scene (0), or with --level the first game scene
/// when the build list has one.
int StartScene(const Options& options, int sceneCount);

/// Validates every content file and prints the problems; ExitBadContent when there are any.
int CheckContent(const Options& options);

} // namespace app
