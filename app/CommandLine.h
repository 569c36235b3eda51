#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app
{

/// A screenshot asked for on the command line: at a time of the unscaled clock, into a file.
struct ScheduledScreenshot
{
    double At = 0.0;
    std::filesystem::path File;
};

/// A width and a height, each at least 1.
struct Size2
{
    int Width = 0;
    int Height = 0;
};

/// The options of one run of the executable.
struct Options
{
    bool Headless = false;
    bool CheckContent = false;
    bool Help = false;
    bool Version = false;
    std::optional<std::filesystem::path> Script;
    std::optional<std::string> Trace; // a file, or "-" for standard output
    std::vector<ScheduledScreenshot> Screenshots;
    std::optional<double> Seconds;
    std::optional<unsigned> Seed;
    std::optional<std::filesystem::path> DataDir;
    std::optional<std::filesystem::path> ContentDir;
    std::optional<int> Level;
    std::optional<Size2> Size; // of the window, or of the headless picture in pixels
    // --draw: true for "memory" (filled in memory, shown as one texture), false for "gpu" (the
    // renderer's triangles); unset, the build's default.
    std::optional<bool> DrawInMemory;
};

/// Parses argv; on bad arguments returns no options and sets error to a message naming the argument.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The text of --help.
std::string UsageText();

} // namespace app
