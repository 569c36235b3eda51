#pragma once

#include "sdk/AnalyticsService.h"
#include "sdk/SocialService.h"

#include <memory>

namespace sdk
{

/// The services the application talks to, one of each for the whole process. Until others
/// are set they are the local stand-ins (LocalAnalytics, LocalSocial).
class Services
{
public:
    static AnalyticsService& Analytics();
    static SocialService& Social();
    /// Replaces the service; null puts a fresh local stand-in back.
    static void SetAnalytics(std::unique_ptr<AnalyticsService> service);
    static void SetSocial(std::unique_ptr<SocialService> service);
};

} // namespace sdk
