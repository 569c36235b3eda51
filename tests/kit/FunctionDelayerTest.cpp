/*
 * Checks that a delayed call runs once after its delay in game time, and that it is dropped when
 * the game manager's object is absent, deactivated or destroyed. Each table row requests a call,
 * may disturb the host object, then counts calls at two moments. A separate test covers a manager
 * that is gone before the request.
 */
#include "engine/core/Time.h"
#include "frame/GameManager.h"
#include "kit/utils/VeskUtility.h"
#include "tests/kit/KitFixture.h"

#include <functional>

namespace kit::test
{
namespace
{
using engine::GameObject;

struct DelayCase
{
    const char* name;
    // Must be true in a row that sets meanwhile, because that function is handed the manager's
    // object.
    bool gameManager;
    float delay;
    /// What happens to the game manager's object right after the call (may be empty).
    std::function<void(GameObject&)> meanwhile;
    // Sixty frames make a second, so a delay of 0.5 s is 30 frames: the rows with 27 and 31 stand
    // on either side of it.
    int framesToRun;
    int expectedCalls;
    /// Calls a second afterwards.
    int laterCalls;
};

class FunctionDelayer : public KitFixture, public ::testing::WithParamInterface<DelayCase>
{
};

TEST_P(FunctionDelayer, CallsOnceAfterTheDelayWhileItsGameManagerLives)
{
    const DelayCase& c = GetParam();
    GameObject* host = nullptr;
    if (c.gameManager)
    {
        host = &Make("GameManager");
        host->AddComponent<frame::GameManager>();
    }
    int calls = 0;
    VeskUtility::FunctionDelayer([&calls] { ++calls; }, c.delay);
    // Holds for a zero delay too, which still waits for the next frame.
    EXPECT_EQ(calls, 0) << "never before the call returns";
    if (c.meanwhile)
    {
        c.meanwhile(*host);
    }
    Frames(c.framesToRun);
    EXPECT_EQ(calls, c.expectedCalls);
    Frames(60);
    EXPECT_EQ(calls, c.laterCalls) << "once at most";
}

// A stopped time scale holds the call back for good, since the delay is counted in scaled time and
// not in frames.
INSTANTIATE_TEST_SUITE_P(VeskUtility, FunctionDelayer,
                         ::testing::Values(DelayCase{"NoGameManager", false, 0.1f, {}, 30, 0, 0},
                                           DelayCase{"ZeroDelayWaitsForTheRoutinePass", true, 0.0f, {}, 1, 1, 1},
                                           DelayCase{"NotBeforeTheDelay", true, 0.5f, {}, 27, 0, 1},
                                           DelayCase{"AfterTheDelay", true, 0.5f, {}, 31, 1, 1},
                                           DelayCase{"GameManagerDeactivatedMeanwhile", true, 0.2f,
                                                     [](GameObject& host) { host.SetActive(false); }, 30, 0, 0},
                                           DelayCase{"GameManagerDestroyedMeanwhile", true, 0.2f,
                                                     [](GameObject& host) { GameObject::Destroy(host); }, 30, 0, 0},
                                           DelayCase{"GameTimeStandsStill", true, 0.2f,
                                                     [](GameObject&) { engine::Time::SetTimeScale(0.0f); }, 60, 0, 0}),
                         CaseName{});

TEST_F(KitFixture, FunctionDelayerOnADestroyedGameManagerDoesNothing)
{
    GameObject& host = Make("GameManager");
    host.AddComponent<frame::GameManager>();
    GameObject::Destroy(host);
    // Completes the destruction, so the request below is made with the manager already gone,
    // unlike the table row that destroys it afterwards.
    Frames(1);
    int calls = 0;
    VeskUtility::FunctionDelayer([&calls] { ++calls; }, 0.0f);
    Frames(10);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace kit::test
