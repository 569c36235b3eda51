/*
 * Tests what a tap on the game panel does in each phase of a level, and when the tap-to-play label
 * shows. LoadPanel starts a scene with a chosen load kind, time is run to the wanted moment, and
 * Tap returns the events that one tap raised. The parameterised cases cover single situations,
 * while the separate tests follow the keyboard, the cursor and the reload itself.
 */
#include "game/typing/GamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/level/Actions.h"
#include "game/typing/CursorHandler.h"
#include "game/typing/KeyboardHandler.h"
#include "game/typing/TapToPlayTextHandler.h"
#include "tests/game/GameFixture.h"

#include <cmath>

namespace game::test
{
namespace
{

// The level has settled 1.25 s after the scene starts; a little later is safely after.
constexpr float Settled = 1.35f;

class GamePanelTest : public GameFixture
{
protected:
    void LoadPanel(ESceneLoadType kind)
    {
        // Two levels with the save at 1 make the scene start on Level1, so a test can tell staying
        // on the saved level from falling back to the first. One ragdoll per level means a single
        // knock-out finishes it. The save must be written before Load.
        AddLevels(2, {.Ragdolls = 1});
        engine::PreferenceStore::SetInt(LevelSystem::LEVEL_NUMBER, 1);
        Load(kind);
        ASSERT_NE(Find<GamePanel>(), nullptr);
    }
    /// Taps the panel and returns the events the tap raised.
    std::vector<std::string> Tap()
    {
        // Clearing first leaves only what this tap raises; the filter then drops other events,
        // such as state changes, from the comparison.
        _events.Clear();
        Find<GamePanel>()->Tap();
        return _events.Names({"OnTypeState", "OnCloseKeyboard"});
    }
};

using Raised = std::vector<std::string>;

// Declared ahead because TapCase takes a reference to it, while the class itself needs TapCase as
// its parameter type.
class GamePanelTapTest;

struct TapCase
{
    const char* name;
    ESceneLoadType kind;
    std::function<void(GamePanelTapTest&)> before;
    std::vector<Raised> taps;
};

// The public wrappers are there for the case lambdas, which stand outside the class and cannot
// reach the fixture's protected members.
class GamePanelTapTest : public GamePanelTest, public ::testing::WithParamInterface<TapCase>
{
public:
    void Wait(float seconds) { Run(seconds); }
    void Go() { Call(*Find<KeyboardHandler>(), "ActivateGame"); }
    void KnockOutTheLastTarget() { KnockOut(*Find<RagdollObjective>()); }
};

TEST_P(GamePanelTapTest, TapsDoWhatTheSituationSays)
{
    LoadPanel(GetParam().kind);
    GetParam().before(*this);
    // Each entry holds the events expected from one tap, in order. An empty entry still taps and
    // expects no event, so {{}, {}} means two taps without effect.
    for (std::size_t i = 0; i < GetParam().taps.size(); ++i)
    {
        EXPECT_EQ(Tap(), GetParam().taps[i]) << "tap " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Situations, GamePanelTapTest,
    ::testing::Values(
        TapCase{
            "DuringTheSlideIn", ESceneLoadType::transition, [](GamePanelTapTest& test) { test.Wait(0.5f); }, {{}, {}}},
        TapCase{"AfterTheSlideIn",
                ESceneLoadType::transition,
                [](GamePanelTapTest& test) { test.Wait(Settled); },
                {{"OnTypeState"}}},
        TapCase{"BeforeARestartSettled", ESceneLoadType::reload, [](GamePanelTapTest& test) { test.Wait(0.5f); }, {{}}},
        TapCase{"AfterARestartTwoTaps",
                ESceneLoadType::reload,
                [](GamePanelTapTest& test) { test.Wait(Settled); },
                {{"OnCloseKeyboard"}, {"OnTypeState"}}},
        TapCase{"AfterTheGoKey",
                ESceneLoadType::reload,
                [](GamePanelTapTest& test)
                {
                    test.Wait(Settled);
                    test.Go();
                },
                {{"OnTypeState"}}},
        TapCase{"DuringTheLevelChange",
                ESceneLoadType::reload,
                [](GamePanelTapTest& test)
                {
                    test.Wait(Settled);
                    // The level's only ragdoll is gone, so the change of level is under way when
                    // the taps come.
                    test.KnockOutTheLastTarget();
                },
                {{}, {}}}),
    CaseName{});

TEST_F(GamePanelTest, FirstTapAfterARestartHidesTheKeyboard)
{
    LoadPanel(ESceneLoadType::reload);
    Run(Settled);
    auto* keyboard = Find<KeyboardHandler>();
    ASSERT_TRUE(keyboard->IsOpen());
    EXPECT_EQ(Tap(), Raised{"OnCloseKeyboard"});
    EXPECT_FALSE(keyboard->IsOpen());
}

TEST_F(GamePanelTest, ReturnToTypingRunsEveryHandlerThenReloadsTheSameLevel)
{
    LoadPanel(ESceneLoadType::transition);
    Run(Settled);
    ASSERT_FALSE(Find<KeyboardHandler>()->IsOpen());
    ASSERT_FALSE(Find<CursorHandler>()->IsBlinking());

    EXPECT_EQ(Tap(), Raised{"OnTypeState"});
    // The reload waits for the end of the frame; the handlers after the level system's ran.
    EXPECT_TRUE(Find<KeyboardHandler>()->IsOpen());
    EXPECT_TRUE(Find<CursorHandler>()->IsBlinking());
    EXPECT_EQ(PersistentLevelController::ESceneLoadType, ESceneLoadType::reload);
    EXPECT_EQ(_scenesBuilt, 1);

    // One frame is enough to carry out the waiting reload, which raises the build count from 1 to
    // 2.
    Frames(1);
    EXPECT_EQ(_scenesBuilt, 2);
    EXPECT_EQ(CurrentLevelName(), "Level1");
    EXPECT_EQ(_currentLevel.CurrentLevel, 1);
    EXPECT_EQ(SavedLevel(), 1) << "nothing advanced";
    EXPECT_FLOAT_EQ(Levels()->CurrentLevelController()->GetTransform().Position().y, 0.0f) << "no drop-in";
    EXPECT_FALSE(Find<GamePanel>()->SwitchState()) << "the next tap closes the keyboard";
    EXPECT_FALSE(Find<GamePanel>()->CanSwitchGameState()) << "until the level has settled again";
}

// ---------------------------------------------------------------------------------------------
// The tap-to-play label.

struct LabelCase
{
    const char* name;
    ESceneLoadType kind;
    bool authoredOn;
    bool shows;
};

class TapToPlayTest : public GameFixture, public ::testing::WithParamInterface<LabelCase>
{
protected:
    engine::Text& Label() const { return *Find<TapToPlayTextHandler>()->GetComponent<engine::Text>(); }
};

TEST_P(TapToPlayTest, ShowsAfterTheSlideInOnly)
{
    _scene.LabelAuthoredOn = GetParam().authoredOn;
    AddLevels(1);
    Load(GetParam().kind);
    Run(1.1f);
    // At 1.1 s the expected value is off in all three cases, because none is both authored on and
    // due to show. The next 0.2 s reach 1.3 s, past the switch at 1.2 s.
    EXPECT_EQ(Label().Enabled(), GetParam().authoredOn && GetParam().shows) << "nothing changes before 1.2 s";
    Run(0.2f);
    EXPECT_EQ(Label().Enabled(), GetParam().shows);

    float swing = 0.0f;
    engine::Transform& label = Label().GetTransform();
    // Checks on every frame that the label keeps its state, and records how far its x scale strays
    // from 1. A scale of 0.95 or 1.05 would both count as 0.05.
    Run(2.5f,
        [&]
        {
            EXPECT_EQ(Label().Enabled(), GetParam().shows);
            swing = std::max(swing, std::fabs(label.LocalScale().x - 1.0f));
        });
    EXPECT_GT(swing, 0.02f) << "the label keeps pulsing";
}

INSTANTIATE_TEST_SUITE_P(Loads, TapToPlayTest,
                         ::testing::Values(LabelCase{"TransitionShowsLater", ESceneLoadType::transition, false, true},
                                           LabelCase{"ReloadSwitchesItOff", ESceneLoadType::reload, true, false},
                                           LabelCase{"ReloadKeepsItOff", ESceneLoadType::reload, false, false}),
                         CaseName{});

} // namespace
} // namespace game::test
