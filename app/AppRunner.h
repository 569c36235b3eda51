#pragma once

#include "app/CommandLine.h"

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

/// Registers every component and data-asset type of every layer; a second call changes nothing.
void RegisterAllTypes();

/// Runs the game as the options say (window or headless, script, trace, screenshots) and
/// returns the exit code.
int RunGame(const Options& options);

/// Validates every content file and prints the problems; ExitBadContent when there are any.
int CheckContent(const Options& options);

} // namespace app
