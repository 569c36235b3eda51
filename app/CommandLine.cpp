/*
 * Turns the argument list into an Options value or one error message, and holds the help text.
 * ParseCommandLine looks each argument up in two tables, first the plain switches, then the
 * options that take the next argument as their value; the table entries write straight into the
 * Options being built. Parsing stops at the first bad argument and then returns no options.
 * Nothing is acted on here: even help and version only set a flag.
 */
#include "app/CommandLine.h"

#include "app/ParseNumber.h"

#include <functional>
#include <map>

namespace app
{

std::string UsageText()
{
    // The default size and the exit codes are written out by hand, so they have to change together
    // with the input system's default screen size and ExitCode. The time limit comes from its
    // constant, cast to int so that it prints without decimals.
    return "usage: typedrop [options]\n"
           "\n"
           "Plays the game in a window, or headless where there is no display.\n"
           "\n"
           "  --headless              run without a window, 1/60 s frames as fast as possible\n"
           "  --script FILE           play the commands of FILE (\"<seconds> <command> [args]\" a line)\n"
           "  --trace FILE            write the run's trace as JSON lines to FILE (- for standard output)\n"
           "  --screenshot TIME:FILE  save a PNG screenshot at TIME seconds (repeatable)\n"
           "  --seconds N             stop after N seconds (a scripted headless run stops\n"
           "                          sooner once the game is quiet)\n"
           "  --seed N                seed the shared random generator\n"
           "  --data-dir DIR          folder for saves and preferences\n"
           "  --content DIR           the content folder to use (default: the project's own)\n"
           "  --level N               start at level index N (saved before the game scene loads)\n"
           "  --size WxH              the window's size, or headless the picture's in pixels (default\n"
           "                          540x960); the game's 9:16 play area is fitted in and the level\n"
           "                          shown around it, so 1080x1920 is the same picture twice as sharp\n"
           "  --draw gpu|memory       draw the frames as triangles through the renderer (gpu: a\n"
           "                          window's graphics card, headless SDL's software renderer), or\n"
           "                          fill them in memory and show each as one texture (memory:\n"
           "                          the default headless and in a browser)\n"
           "  --check-content         validate every content file and exit\n"
           "  --help                  show this text\n"
           "  --version               show the version\n"
           "\n"
           "Times are seconds from 0 to " +
           std::to_string(static_cast<int>(MaxSeconds)) +
           ".\n"
           "Exit codes: 0 normal end, 1 runtime error, 2 bad arguments or script, 3 bad content.\n";
}

namespace
{
// "WxH" with both sides from 1 to 16384 pixels.
bool ParseSize(const std::string& text, Options& options)
{
    // Splits at the first x: "540x960" gives 540 and 960. The size is built in a local, so a
    // refused value leaves options.Size as it was.
    auto x = text.find('x');
    Size2 size;
    if (x == std::string::npos || !ParseNumber(std::string_view(text).substr(0, x), size.Width) ||
        !ParseNumber(std::string_view(text).substr(x + 1), size.Height))
    {
        return false;
    }
    constexpr int Largest = 16384;
    if (size.Width < 1 || size.Height < 1 || size.Width > Largest || size.Height > Largest)
    {
        return false;
    }
    options.Size = size;
    return true;
}
} // namespace

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error)
{
    Options options;
    using Handler = std::function<bool(const std::string&)>;
    // Both tables point or refer into the local options, so they must not outlive this call.
    const std::map<std::string, bool*> flags = {{"--headless", &options.Headless},
                                                {"--check-content", &options.CheckContent},
                                                {"--help", &options.Help},
                                                {"-h", &options.Help},
                                                {"--version", &options.Version}};
    // A handler returns false to refuse its value, which the loop below turns into the error text.
    // The short ones use the comma operator: they assign, then yield true. A repeated option
    // overwrites the earlier value, except --screenshot, which appends.
    const std::map<std::string, Handler> valued = {
        {"--script", [&](const std::string& v) { return options.Script = v, true; }},
        {"--trace", [&](const std::string& v) { return options.Trace = v, true; }},
        {"--data-dir", [&](const std::string& v) { return options.DataDir = v, true; }},
        {"--content", [&](const std::string& v) { return options.ContentDir = v, true; }},
        {"--seconds",
         [&](const std::string& v)
         {
             double s = 0;
             return ParseSeconds(v, s) ? (options.Seconds = s, true) : false;
         }},
        {"--seed",
         [&](const std::string& v)
         {
             unsigned s = 0;
             return ParseNumber(v, s) ? (options.Seed = s, true) : false;
         }},
        {"--level",
         [&](const std::string& v)
         {
             // Whatever parses as an int is accepted; the range of levels is not checked here.
             int l = 0;
             return ParseNumber(v, l) ? (options.Level = l, true) : false;
         }},
        {"--size", [&](const std::string& v) { return ParseSize(v, options); }},
        {"--draw",
         [&](const std::string& v)
         {
             // Only these two exact words pass. Without the option DrawInMemory stays unset, which
             // differs from false: GameRun then uses the fallback of the place that asks.
             if (v != "gpu" && v != "memory")
             {
                 return false;
             }
             options.DrawInMemory = v == "memory";
             return true;
         }},
        {"--screenshot",
         [&](const std::string& v)
         {
             // The first colon ends the time, so the file name may hold colons itself:
             // "2.5:a:b.png" means 2.5 s and "a:b.png". A colon at the very end leaves no file
             // name and is refused.
             auto colon = v.find(':');
             double at = 0;
             if (colon == std::string::npos || colon + 1 == v.size() || !ParseSeconds(v.substr(0, colon), at))
             {
                 return false;
             }
             options.Screenshots.push_back({at, v.substr(colon + 1)});
             return true;
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (auto f = flags.find(arg); f != flags.end())
        {
            *f->second = true;
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end())
        {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
        if (i + 1 >= args.size())
        {
            error = "option '" + arg + "' needs a value (see --help)";
            return std::nullopt;
        }
        // Steps past the value so that the loop does not read it as an option. It is taken
        // whatever it looks like: "--script --headless" makes "--headless" the script file and
        // leaves Headless false.
        const std::string& value = args[++i];
        if (!v->second(value))
        {
            error = "bad value '" + value + "' for option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace app
