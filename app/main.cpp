/*
 * Turns the arguments into one run and its exit code: a leading "solve" or "generate" goes to its
 * own runner, anything else is parsed as options.
 */
#include "app/AppRunner.h"
#include "app/CommandLine.h"
#include "app/Generator.h"
#include "app/Solver.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "solve")
    {
        // Skips the program name and the subcommand; with nothing after "solve", both iterators
        // meet and the list is empty.
        return app::RunSolve(std::vector<std::string>(argv + 2, argv + argc));
    }
    if (argc > 1 && std::string(argv[1]) == "generate")
    {
        return app::RunGenerate(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::string error;
    auto options = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options)
    {
        std::cerr << "typedrop: " << error << "\n";
        return app::ExitBadArguments;
    }
    // Tested before the version, so asking for both prints only the usage.
    if (options->Help)
    {
        std::cout << app::UsageText();
        return app::ExitOk;
    }
    if (options->Version)
    {
        std::cout << "typedrop " << TYPEDROP_VERSION << "\n";
        return app::ExitOk;
    }
    return options->CheckContent ? app::CheckContent(*options) : app::RunGame(*options);
}
