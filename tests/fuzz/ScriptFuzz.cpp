// The script parser on any text: it either refuses the script with a ScriptError naming the
// line, or gives commands sorted by time, at finite times from 0, taps at finite pixels.

#include "FuzzFiles.h"
#include "app/Script.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<app::ScriptCommand> commands;
    try
    {
        commands = app::ParseScriptText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script");
    }
    catch (const app::ScriptError&)
    {
        return 0;
    }
    double last = 0.0;
    for (const auto& command : commands)
    {
        if (!std::isfinite(command.At) || command.At < last)
        {
            fuzz::Broken("commands at times that are not finite, from 0 and in order");
        }
        if (!std::isfinite(command.X) || !std::isfinite(command.Y))
        {
            fuzz::Broken("a tap at a pixel that is not finite");
        }
        last = command.At;
    }
    return 0;
}
