/*
 * Hands the engine's trace a writer that holds a plain FILE pointer, so the destructor removes the
 * writer before it closes the file.
 */
#include "app/TraceFile.h"

#include "engine/core/Trace.h"

namespace app
{

bool TraceFile::Open(const std::string& target)
{
    if (target == "-")
    {
        _file = stdout;
        // Standard output belongs to the process, so the destructor must not close it.
        _owned = false;
    }
    else
    {
        _file = std::fopen(target.c_str(), "w");
        _owned = true;
        if (_file == nullptr)
        {
            return false;
        }
    }
    std::FILE* file = _file;
    engine::Trace::SetWriter(
        [file](const std::string& line)
        {
            std::fputs(line.c_str(), file);
            std::fputc('\n', file);
            std::fflush(file);
        });
    return true;
}

TraceFile::~TraceFile()
{
    engine::Trace::SetWriter(nullptr);
    if (_owned && _file != nullptr)
    {
        std::fclose(_file);
    }
}

} // namespace app
