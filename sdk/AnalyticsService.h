#pragma once

#include <string>

namespace sdk
{

/// Where a player stands in a level, as a progression event reports it.
enum class ProgressionStatus
{
    Start,
    Complete,
    Fail
};

/// The calls the application makes to an analytics service. A real service is dropped in
/// behind this interface; the calls report nothing back.
class AnalyticsService
{
public:
    virtual ~AnalyticsService() = default;

    /// The build version reported for every platform.
    virtual void SetBuildVersion(const std::string& version) = 0;
    /// Starts the service; it may be called more than once.
    virtual void Initialize() = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    /// A named measurement with its value ("Game:Level_003:Stars", 2).
    virtual void AddDesignEvent(const std::string& name, double value) = 0;
};

} // namespace sdk
