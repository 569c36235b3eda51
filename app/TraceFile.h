#pragma once

#include <cstdio>
#include <string>

namespace app
{

/// Writes the run's trace, a JSON line per entry, to a file or to standard output. Each line
/// is flushed as it is written, so a run that crashes still leaves its trace.
class TraceFile
{
public:
    /// Opens the target ("-" is standard output) and installs it as the trace writer.
    /// Returns false (and leaves the trace off) when the file cannot be opened.
    bool Open(const std::string& target);
    TraceFile() = default;
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

private:
    std::FILE* _file = nullptr;
    bool _owned = false;
};

} // namespace app
