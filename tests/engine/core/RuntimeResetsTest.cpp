#include "engine/core/RuntimeResets.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{

int resetsRun = 0;
int secondResetsRun = 0;
engine::Event<> hubEvent{"Probe.HubEvent"};
engine::Event<int> otherHubEvent{"Probe.OtherHubEvent"};

// The reset point runs when a runtime ends, once per runtime, and a name added again keeps the
// reset it was first given (a layer's registration may run more than once).
TEST(RuntimeResetsTest, ResetsRunWhenARuntimeEndsOnceEachInTheOrderAdded)
{
    engine::RuntimeResets::Add("probe", [] { ++resetsRun; });
    engine::RuntimeResets::Add("probe", [] { ++secondResetsRun; });
    const std::vector<std::string> names = engine::RuntimeResets::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "probe"), 1);

    resetsRun = 0;
    {
        engine::Runtime runtime;
        runtime.Frame();
        EXPECT_EQ(resetsRun, 0) << "not when the runtime is made or runs";
    }
    EXPECT_EQ(resetsRun, 1);
    {
        engine::Runtime runtime;
    }
    EXPECT_EQ(resetsRun, 2);
    EXPECT_EQ(secondResetsRun, 0);
}

// A hub event a run left subscribed is emptied when the run ends, with a warning naming it; an
// event nobody joined says nothing.
TEST(RuntimeResetsTest, AHubLeftSubscribedIsEmptiedWithAWarningNamingEachEvent)
{
    engine::RuntimeResets::AddHub("Probe", hubEvent, otherHubEvent);
    engine::LogCapture log;
    int calls = 0;
    {
        engine::Runtime runtime;
        otherHubEvent.Subscribe(&calls, &calls, [&calls](int) { ++calls; });
        otherHubEvent.Subscribe(&calls, &calls, [&calls](int) { ++calls; });
    }
    EXPECT_FALSE(otherHubEvent.HasSubscribers());
    EXPECT_FALSE(hubEvent.HasSubscribers());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Probe.OtherHubEvent still had 2 subscriber(s)"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Probe.HubEvent"));
    otherHubEvent.Raise(1);
    EXPECT_EQ(calls, 0);
}

} // namespace
