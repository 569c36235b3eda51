/*
 * Turns each analytics call into a JSON object tagged by its "call" key and passes it to Record,
 * which traces it and then has Append write it to the file. Append reports failure through its
 * result and a reason text, and Record decides whether that is worth a warning. The file is opened
 * anew for each call, so no stream stays open between calls.
 */
#include "sdk/LocalAnalytics.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace sdk
{
namespace
{
/// True when the file exists, is not empty and its last byte is not a line end.
bool EndsInPartialLine(const std::filesystem::path& file)
{
    // Opening at the end makes tellg give the size: 0 for an empty file, -1 on failure.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0)
    {
        return false;
    }
    in.seekg(-1, std::ios::end);
    // Keeps this value if the read fails, so no partial line is reported then.
    char last = '\n';
    in.get(last);
    return last != '\n';
}
} // namespace

std::filesystem::path LocalAnalytics::FilePath()
{
    return engine::Application::PersistentDataPath() / FileName;
}

const char* LocalAnalytics::StatusName(ProgressionStatus status)
{
    switch (status)
    {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "unknown";
}

void LocalAnalytics::SetBuildVersion(const std::string& version)
{
    Record({{"call", "build_version"}, {"version", version}});
}

void LocalAnalytics::Initialize()
{
    Record({{"call", "initialize"}});
}

void LocalAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression)
{
    Record({{"call", "progression"}, {"status", StatusName(status)}, {"name", progression}});
}

void LocalAnalytics::AddDesignEvent(const std::string& name, double value)
{
    Record({{"call", "design"}, {"name", name}, {"value", value}});
}

void LocalAnalytics::Record(nlohmann::json call)
{
    engine::Trace::Record("analytics", call);
    std::filesystem::path file = FilePath();
    std::string reason;
    if (Append(file, call.dump(), reason))
    {
        _warned = false;
        return;
    }
    if (!_warned)
    {
        _warned = true;
        engine::Log::Warning("Cannot write the analytics file '" + file.string() + "' (" + reason +
                             "); analytics calls go to the trace only");
    }
}

bool LocalAnalytics::Append(const std::filesystem::path& file, const std::string& line, std::string& reason)
{
    // The error is not examined: a folder that could not be made shows up when opening the file
    // fails.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (std::filesystem::is_directory(file, error))
    {
        reason = "it is a folder";
        return false;
    }
    // Must run before the new line is written, which would hide the old ending.
    bool partial = EndsInPartialLine(file);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out)
    {
        reason = std::strerror(errno);
        return false;
    }
    if (partial)
    {
        engine::Log::Warning("The analytics file '" + file.string() +
                             "' ends in a partial line; the next call starts a new line");
        out << '\n';
    }
    out << line << '\n';
    // Pushes the buffered text out now, so a full disk shows in the stream state tested next; the
    // destructor could not report it.
    out.flush();
    if (!out)
    {
        reason = "the write failed";
        return false;
    }
    return true;
}

} // namespace sdk
