/*
 * Passes each log line to the trace first, then to the registered sinks, or to standard error when
 * there are none. The level shortcuts all go through Write, and the sinks live in one process-wide
 * list keyed by id. LogCapture is such a sink: it adds itself on construction and removes itself
 * on destruction.
 */
#include "engine/core/Log.h"

#include "engine/core/Trace.h"

#include <cstdio>
#include <map>

namespace engine
{
namespace
{
struct SinkList
{
    // Ids only grow, so the map's key order is the order of adding.
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};

SinkList& Sinks()
{
    static SinkList list;
    return list;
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
    // An owned string gives the sinks a std::string and fprintf a terminated one.
    std::string line(text);
    Trace::Record("log", {{"level", LevelName(level)}, {"text", line}});
    auto& list = Sinks();
    if (list.sinks.empty())
    {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
        return;
    }
    // Deliver over a copy: a sink may remove itself.
    auto sinks = list.sinks;
    for (auto& [id, sink] : sinks)
    {
        sink(level, line);
    }
}

int Log::AddSink(Sink sink)
{
    auto& list = Sinks();
    int id = list.nextId++;
    list.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    Sinks().sinks.erase(id);
}

// The lines are declared before the id, so they exist by the time the sink is registered.
LogCapture::LogCapture()
    : _sinkId(Log::AddSink(
          [this](LogLevel level, const std::string& text) {
              _lines.push_back({level, text});
          }))
{
}

LogCapture::~LogCapture()
{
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
