#pragma once

#include "sdk/AnalyticsService.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace sdk
{

/// The analytics stand-in: every call becomes one JSON line appended to "analytics.jsonl" in
/// the persistent data folder, and an "analytics" entry of the trace. A file that cannot be
/// written never stops the game: a warning names it (once, until a write succeeds again)
/// and the call is kept in the trace only. A file left ending in a partial line gets the
/// next line on a line of its own.
class LocalAnalytics : public AnalyticsService
{
public:
    static constexpr const char* FileName = "analytics.jsonl";

    /// The analytics file in the current persistent data folder.
    static std::filesystem::path FilePath();

    void SetBuildVersion(const std::string& version) override;
    void Initialize() override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void AddDesignEvent(const std::string& name, double value) override;

    static const char* StatusName(ProgressionStatus status);

private:
    void Record(nlohmann::json call);
    /// Appends one line; false with the reason when the file cannot be written.
    static bool Append(const std::filesystem::path& file, const std::string& line, std::string& reason);

    bool _warned = false;
};

} // namespace sdk
