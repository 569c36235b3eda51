/*
 * Records each line in the trace, then hands it to the sinks of the current context and of the
 * contexts around it, or to standard error when there are none. Sinks are kept per context but
 * numbered across the process, so removal can search outward by id. LogCapture is a sink tied to
 * an object's lifetime.
 */
#include "engine/core/Log.h"

#include "engine/core/RuntimeContext.h"
#include "engine/core/Trace.h"

#include <cstdio>
#include <map>

namespace engine
{
namespace
{
struct SinkList : ContextState
{
    // Keyed by rising id, so iteration follows the order of adding.
    std::map<int, Log::Sink> Sinks;
};

/// Sink ids are unique in the process, so that a sink is removed from whichever context holds it.
int NextSinkId()
{
    static int next = 1;
    return next++;
}
} // namespace

const char* Log::LevelName(LogLevel level)
{
    switch (level)
    {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view text)
{
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text)
{
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text)
{
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text)
{
    // A string_view need not end in a null character, which the %s below relies on.
    std::string line(text);
    Trace::Record("log", {{"level", LevelName(level)}, {"text", line}});
    // The sinks of the contexts from the outermost in (the order they were added), over a copy:
    // a sink may remove itself.
    std::vector<Log::Sink> sinks;
    for (const RuntimeContext* context = &RuntimeContext::Current(); context != nullptr; context = context->Outer())
    {
        if (const SinkList* list = context->Find<SinkList>())
        {
            std::vector<Log::Sink> outer;
            for (const auto& [id, sink] : list->Sinks)
            {
                outer.push_back(sink);
            }
            // Goes in front because the walk runs from the inside out: inner sink 5, then outer
            // sinks 1 and 2, gives 1, 2, 5.
            sinks.insert(sinks.begin(), outer.begin(), outer.end());
        }
    }
    if (sinks.empty())
    {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
        return;
    }
    for (auto& sink : sinks)
    {
        sink(level, line);
    }
}

int Log::AddSink(Sink sink)
{
    const int id = NextSinkId();
    RuntimeContext::Current().State<SinkList>().Sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    // The sink may belong to a context outside the current one; an unknown id is passed over
    // silently.
    for (RuntimeContext* context = &RuntimeContext::Current(); context != nullptr; context = context->Outer())
    {
        if (SinkList* list = context->Find<SinkList>(); list != nullptr && list->Sinks.erase(id) > 0)
        {
            return;
        }
    }
}

LogCapture::LogCapture()
    : _sinkId(Log::AddSink(
          [this](LogLevel level, const std::string& text) {
              _lines.push_back({level, text});
          }))
{
}

LogCapture::~LogCapture()
{
    // Runs before _lines is destroyed, so the sink's captured this is no longer called by then.
    Log::RemoveSink(_sinkId);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    for (const auto& line : _lines)
    {
        if (line.Level == level && line.Text.find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

} // namespace engine
