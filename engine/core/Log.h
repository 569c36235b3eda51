#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error
};

/// The engine's log: information, warning and error lines, delivered to every sink in
/// the order the sinks were added. With no sink added, lines go to standard error. A sink
/// belongs to the RuntimeContext current when it was added: one added inside a runtime goes
/// with it, one added outside hears every runtime inside.
class Log
{
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Adds a sink and returns its id for RemoveSink. Sinks added replace the default
    /// standard-error output until the last one is removed.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
};

/// Captures every log line while it lives; for tests.
class LogCapture
{
public:
    struct Line
    {
        LogLevel Level;
        std::string Text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    /// True if any captured line of that level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    int _sinkId;
};

} // namespace engine
