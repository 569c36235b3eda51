#include "game/presentation/RetryHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/PendingWork.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "engine/ui/Text.h"
#include "game/level/Actions.h"
#include "game/typing/Letter.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace
{
using namespace engine;
using game::Actions;
using game::RetryHint;

// A letter body dropped 2 units onto a floor, and the hint label.
void BuildScene(Scene&)
{
    // Centred at -0.5 with a height of 1, the floor has its top at y 0.
    auto& floor = GameObject::Create("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({20, 1});

    auto& letter = GameObject::Create("Letter");
    letter.GetTransform().SetPosition({0, 2, 0});
    letter.AddComponent<Rigidbody2D>();
    letter.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    letter.AddComponent<game::Letter>();

    auto& label = GameObject::Create("Hint");
    label.AddComponent<Text>().SetText("Tap to retry");
    label.AddComponent<RetryHint>();
}

class RetryHintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _runtime.SetBuildList({{"Throw", BuildScene}});
        _runtime.LoadSceneNow(0);
        _runtime.Frame();
        _hint = _runtime.FindObjectsOfType<RetryHint>().front();
        // Taking the first one is enough, since the scene has a single hint and a single rigid
        // body; the floor has only a collider.
        _body = _runtime.FindObjectsOfType<Rigidbody2D>().front();
    }

    void Run(float seconds) { _runtime.RunFor(seconds, 1.0f / 60.0f); }

    Runtime _runtime;
    RetryHint* _hint = nullptr;
    Rigidbody2D* _body = nullptr;
};

TEST_F(RetryHintTest, ShowsOnceTheThrownLettersHaveComeToRest)
{
    EXPECT_FALSE(_hint->IsShowing()) << "authored hidden";
    Actions::OnGameState.Raise();
    Run(1.0f);
    EXPECT_FALSE(_hint->IsShowing()) << "the letter is still falling";
    Run(1.5f);
    EXPECT_LT(_body->Velocity().Magnitude(), RetryHint::StillSpeed) << "the letter has landed";
    EXPECT_TRUE(_hint->IsShowing());
}

TEST_F(RetryHintTest, StaysHiddenWhenTheThrowClearsTheLevel)
{
    Actions::OnGameState.Raise();
    Run(0.5f);
    Actions::OnLevelChanging.Raise();
    // Longer than the 2.5 s after which the first test sees the hint, so it would have shown by
    // now.
    Run(3.0f);
    EXPECT_FALSE(_hint->IsShowing());
}

TEST_F(RetryHintTest, WaitsWhileWorkThatMayClearTheLevelIsUnderWay)
{
    // The optional lets the test end the pending work at a chosen moment, by destroying it with
    // reset().
    std::optional<PendingWork> breaking; // a platform blinking under the resting letter
    breaking.emplace();
    Actions::OnGameState.Raise();
    Run(3.0f);
    EXPECT_LT(_body->Velocity().Magnitude(), RetryHint::StillSpeed) << "the letter has landed";
    EXPECT_FALSE(_hint->IsShowing());
    breaking.reset();
    Run(1.0f);
    EXPECT_TRUE(_hint->IsShowing());
}

TEST_F(RetryHintTest, WaitsForLettersThatKeepMovingHoweverLongTheyTake)
{
    _body->SetBodyType(RigidbodyType2D::Kinematic);
    Actions::OnGameState.Raise();
    _body->SetVelocity({0.3f, 0.0f}); // carried along, as on the water
    Run(30.0f);
    EXPECT_FALSE(_hint->IsShowing());
    _body->SetVelocity({0.0f, 0.0f});
    Run(1.0f);
    EXPECT_TRUE(_hint->IsShowing());
}

// A letter on the water bobs 0.4 units up and down every 2 s. Bobbing where it is (held
// against a wall) it goes nowhere and gets the hint; bobbing while it drifts, or sliding
// slowly, it may still reach a figure and keeps the hint waiting.
struct Bobbing
{
    const char* name;
    float drift; // units per second sideways
    bool shows;
};

class RetryHintBobbingTest : public RetryHintTest, public ::testing::WithParamInterface<Bobbing>
{
};

TEST_P(RetryHintBobbingTest, ShowsOnlyForLettersThatBobInPlace)
{
    const Bobbing& c = GetParam();
    _body->SetBodyType(RigidbodyType2D::Kinematic);
    Actions::OnGameState.Raise();
    bool shown = false;
    for (int second = 0; second < 12; ++second)
    {
        _body->SetVelocity({c.drift, second % 2 == 0 ? 0.4f : -0.4f});
        Run(1.0f);
        shown = shown || _hint->IsShowing();
    }
    EXPECT_EQ(shown, c.shows);
}

INSTANTIATE_TEST_SUITE_P(Water, RetryHintBobbingTest,
                         ::testing::Values(Bobbing{"HeldInPlace", 0.0f, true}, Bobbing{"Drifting", 1.0f, false},
                                           Bobbing{"CreepingAFifthOfAUnitASecond", 0.2f, false}),
                         [](const ::testing::TestParamInfo<Bobbing>& param) { return std::string(param.param.name); });

// Off the screen a letter that will not come back no longer counts; one that falls back
// into view under its gravity still does.
TEST_F(RetryHintTest, LettersGoneFromTheScreenForGoodNoLongerCount)
{
    auto& eye = GameObject::Create("Camera");
    eye.AddComponent<Camera>().SetWorldWidth(10.0f);
    const Rect view = eye.GetComponent<Camera>()->VisibleWorldRect();
    _body->SetBodyType(RigidbodyType2D::Kinematic);
    _body->GetTransform().SetPosition({0.0f, view.y + view.height + 3.0f, 0.0f});
    Actions::OnGameState.Raise();
    _body->SetVelocity({0.0f, 2.0f}); // rising above the screen...
    Run(3.0f);
    EXPECT_FALSE(_hint->IsShowing()) << "...with gravity that pulls it back";
    _body->SetGravityScale(-1.0f);
    Run(1.0f);
    EXPECT_TRUE(_hint->IsShowing()) << "lifted away by turned gravity";
}

} // namespace
