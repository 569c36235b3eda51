/*
 * Plays the level-end banner in a small runtime and checks its text, height and visibility through
 * the three seconds it lasts. Loading scene 0 calls Build, which creates the label, the two height
 * markers and the handler. The tests then raise Actions::OnLevelEnd and step time in fixed frames.
 * They also cover a scene change while a tween is running and a second level end that overlaps the
 * first.
 */
#include "game/presentation/WinGameCanvasHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "game/level/Actions.h"
#include "game/level/CurrentLevelData.h"
#include "game/level/RegisterGameTypes.h"
#include "tests/support/FieldSetter.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

constexpr float Rest = 500.0f;
constexpr float StartHeight = 1100.0f;
constexpr float EndHeight = -200.0f;
constexpr float Frame = 1.0f / 60.0f;

/// A banner over a canvas: the label rests at (270, 500), comes in from 1100 and leaves to -200.
class WinGameCanvasHandlerTest : public ::testing::Test
{
protected:
    WinGameCanvasHandlerTest()
    {
        // Registration comes before the load because loading scene 0 runs Build, which creates UI
        // and game components.
        engine::RegisterCoreTypes();
        engine::RegisterUiTypes();
        RegisterGameTypes();
        _level.CurrentLevel = 1;
        // Scene 1 is empty and gives the reload test somewhere to go.
        _runtime.SetBuildList({{"Game", [this](engine::Scene&) { Build(); }}, {"Other", [](engine::Scene&) {}}});
        _runtime.LoadSceneNow(0);
    }
    // The event is static and outlives the fixture, so subscribers left behind would be called by
    // the next test.
    ~WinGameCanvasHandlerTest() override { Actions::OnLevelEnd.Clear(); }

    void Build()
    {
        auto point = [](const char* name, float y)
        {
            engine::GameObject& object = engine::GameObject::CreateWith<engine::RectTransform>(name);
            object.GetTransform().SetPosition({0.0f, y, 0.0f});
            return &object.GetTransform();
        };
        engine::Transform* start = point("Start", StartHeight);
        engine::Transform* end = point("End", EndHeight);
        engine::GameObject& banner = engine::GameObject::CreateWith<engine::RectTransform>("Banner");
        engine::GameObject& label =
            engine::GameObject::CreateWith<engine::RectTransform>("Label", &banner.GetTransform());
        // The markers sit at x 0 and the label at 270, so a tween that followed a marker's x as
        // well as its height would be noticed.
        label.GetTransform().SetPosition({270.0f, Rest, 0.0f});
        auto& text = label.AddComponent<engine::Text>();
        auto& handler = banner.AddComponent<WinGameCanvasHandler>();
        _fields.SetRef(handler, "_currentLevel", &_level);
        _fields.SetRef(handler, "_bannerText", &text);
        _fields.SetRef(handler, "_levelEndStartPoint", start);
        _fields.SetRef(handler, "_levelEndEndPoint", end);
    }

    // Looked up afresh on each call and dereferenced at once, so it may be used only while the
    // Game scene is active.
    engine::GameObject& Label() { return *_runtime.ActiveScene().FindByPath("Banner/Label"); }
    float Height() { return Label().GetTransform().Position().y; }
    void Run(float seconds) { _runtime.RunFor(seconds, Frame); }

    testing_support::FieldSetter _fields;
    // Declared before the runtime and so destroyed after it: the handler in the scene refers to
    // this object.
    CurrentLevelData _level;
    engine::Runtime _runtime;
};

TEST_F(WinGameCanvasHandlerTest, ShowsTheNewIndexComesInHoldsLeavesAndHidesAfterThreeSeconds)
{
    EXPECT_FALSE(Label().ActiveSelf()) << "hidden from creation";
    Run(0.5f);
    Actions::OnLevelEnd.Raise();
    EXPECT_TRUE(Label().ActiveSelf());
    EXPECT_EQ(Label().GetComponent<engine::Text>()->GetText(), "1");
    EXPECT_NEAR(Height(), StartHeight, 1e-3f) << "a from-tween jumps to the start height";

    Run(0.5f);
    // OutBack overshoots before it settles. With the curve's common constants it gives about 1.088
    // at the halfway point, so the height is near 1100 - 600 x 1.088 = 447, already below the rest
    // height.
    EXPECT_NEAR(Height(), StartHeight + (Rest - StartHeight) * engine::Evaluate(engine::Ease::OutBack, 0.5f), 1.0f);
    Run(0.5f);
    EXPECT_NEAR(Height(), Rest, 1e-3f);
    EXPECT_NEAR(Label().GetTransform().Position().x, 270.0f, 1e-3f) << "only the height moves";
    Run(0.9f);
    EXPECT_NEAR(Height(), Rest, 1e-3f) << "holds until 2 s";
    Run(0.6f);
    // Halfway through the leave, give or take the frame the hold ends in.
    EXPECT_NEAR(Height(), Rest + (EndHeight - Rest) * engine::Evaluate(engine::Ease::OutBack, 0.5f), 8.0f);
    // Brackets the end of the banner: this stops two frames short of 3 s, and the three frames
    // after it pass 3 s by one.
    Run(0.5f - 2 * Frame);
    EXPECT_TRUE(Label().ActiveSelf());
    Run(3 * Frame);
    EXPECT_FALSE(Label().ActiveSelf()) << "hidden after 3 s";
}

TEST_F(WinGameCanvasHandlerTest, AReloadInTheMiddleOfTheLeaveKillsItsTween)
{
    Actions::OnLevelEnd.Raise();
    // 2.3 s lies inside the leave, which runs from 2 s to 3 s, so a tween is in progress when the
    // scene changes.
    Run(2.3f);
    engine::Transform* label = &Label().GetTransform();
    ASSERT_TRUE(engine::Tweens::IsTweening(*label));
    engine::SceneManager::LoadScene(1);
    Run(Frame);
    EXPECT_EQ(_runtime.ActiveScene().BuildIndex(), 1);
    // The tween system belongs to the runtime and survives the scene change, so a tween that was
    // not killed would still be counted here, aimed at a destroyed label.
    EXPECT_EQ(engine::Runtime::Current()->FindSystem<engine::TweenSystem>()->ActiveCount(), 0u);
    EXPECT_FALSE(Actions::OnLevelEnd.HasSubscribers());
}

TEST_F(WinGameCanvasHandlerTest, ASecondLevelEndRunsASecondBannerBesideTheFirst)
{
    Actions::OnLevelEnd.Raise();
    // The first banner is in its hold at 1.5 s when the second event comes.
    Run(1.5f);
    _level.CurrentLevel = 2;
    Actions::OnLevelEnd.Raise();
    EXPECT_EQ(Label().GetComponent<engine::Text>()->GetText(), "2");
    // Now 3.1 s after the first event but 1.6 s after the second, so the second banner alone would
    // still be showing the label.
    Run(1.6f);
    EXPECT_FALSE(Label().ActiveSelf()) << "the first banner's end hides the label";
}

} // namespace
} // namespace game::test
