#include "sdk/LocalSocial.h"

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sdk
{
namespace
{

class LocalSocialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Trace::SetWriter(
            [this](const std::string& line)
            {
                auto entry = nlohmann::json::parse(line);
                if (entry["kind"] == "social")
                {
                    _ops.push_back(entry["op"].get<std::string>());
                }
            });
    }
    // The writer holds a pointer to this fixture and must not outlive it.
    void TearDown() override { engine::Trace::SetWriter(nullptr); }

    engine::Runtime _runtime;
    LocalSocial _social;
    std::vector<std::string> _ops;
    std::vector<std::string> _calls;
};

TEST_F(LocalSocialTest, TheStartFinishesAfterItsDelayAtTheEndOfAFrame)
{
    // The callback asks IsStarted itself, which proves that the state has changed before the
    // callback runs.
    _social.Start([this] { _calls.push_back(_social.IsStarted() ? "init started" : "init not started"); },
                  [this](bool shown) { _calls.push_back(shown ? "shown" : "hidden"); });
    EXPECT_FALSE(_social.IsStarted());
    // Stops 0.05 seconds short of the delay; the 0.1 seconds run afterwards end about 0.05 seconds
    // past it.
    _runtime.RunFor(static_cast<float>(LocalSocial::StartSeconds) - 0.05f);
    EXPECT_FALSE(_social.IsStarted());
    _runtime.RunFor(0.1f);
    EXPECT_TRUE(_social.IsStarted());
    EXPECT_EQ(_calls, std::vector<std::string>{"init started"});
    EXPECT_EQ(_ops, (std::vector<std::string>{"start", "started"}));
}

TEST_F(LocalSocialTest, HideAndShowReachTheHideCallbackOnlyOnceStarted)
{
    _social.Start({}, [this](bool shown) { _calls.push_back(shown ? "shown" : "hidden"); });
    _social.SetGameShown(false);
    EXPECT_TRUE(_calls.empty()) << "not started yet";
    _runtime.RunFor(0.5f);
    _social.SetGameShown(false);
    _social.SetGameShown(true);
    _social.ActivateApp();
    // The hide requested before the start is traced but not delivered later, so "hidden" appears
    // once here while "hide" appears twice in the trace.
    EXPECT_EQ(_calls, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_EQ(_ops, (std::vector<std::string>{"start", "hide", "started", "hide", "show", "activate"}));
    EXPECT_EQ(_social.Activations(), 1);
}

TEST_F(LocalSocialTest, AStandInReplacedBeforeItsStartFinishesIsNotCalled)
{
    int calls = 0;
    {
        // The object dies at the end of the block with its start still pending; the counter lives
        // outside so that a late call would be seen.
        LocalSocial gone;
        gone.Start([&calls] { ++calls; }, {});
    }
    _runtime.RunFor(0.5f);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace sdk
