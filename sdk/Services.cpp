/*
 * Keeps the two process-wide services in function-local statics, each built on first use. Getters
 * and setters share a slot, so a replacement is seen by the next getter call.
 */
#include "sdk/Services.h"

#include "sdk/LocalAnalytics.h"
#include "sdk/LocalSocial.h"

namespace sdk
{
namespace
{
std::unique_ptr<AnalyticsService>& AnalyticsSlot()
{
    static std::unique_ptr<AnalyticsService> service = std::make_unique<LocalAnalytics>();
    return service;
}

std::unique_ptr<SocialService>& SocialSlot()
{
    static std::unique_ptr<SocialService> service = std::make_unique<LocalSocial>();
    return service;
}
} // namespace

AnalyticsService& Services::Analytics()
{
    return *AnalyticsSlot();
}

SocialService& Services::Social()
{
    return *SocialSlot();
}

void Services::SetAnalytics(std::unique_ptr<AnalyticsService> service)
{
    // The assignment destroys the previous service, so references taken earlier from Analytics()
    // must not be used afterwards.
    AnalyticsSlot() = service ? std::move(service) : std::make_unique<LocalAnalytics>();
}

void Services::SetSocial(std::unique_ptr<SocialService> service)
{
    SocialSlot() = service ? std::move(service) : std::make_unique<LocalSocial>();
}

} // namespace sdk
