/*
 * Drives the UI manager, the press-to-start screen and the restart button through scenes built in
 * code. A test registers scene builders, loads one scene by index and runs a frame, then raises
 * events or presses buttons and reads back what is shown, which scene is active and how many
 * listeners are wired. Levels map to scenes from index 2 on, so level n with enough scenes is at
 * index n + 1. The preferences and the event manager are reached through static calls, so handlers
 * that capture test data must be unsubscribed before that data dies.
 */
#include "frame/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventManager.h"
#include "frame/PreferenceManager.h"
#include "frame/PressToStart.h"
#include "frame/RestartButton.h"
#include "frame/SceneSystem.h"
#include "tests/frame/FrameFixture.h"
#include "tests/frame/FrameScenes.h"

namespace frame::test
{
namespace
{

// Paths handed to Shown start below the canvas root. The button paths further down go to
// PressButton and ObjectAt and therefore start with GameCanvas itself.
constexpr const char* LogoPath = "logoCanvas";
constexpr const char* LoadingPath = "loadingCanvas";
constexpr const char* InGamePath = "inGameCanvas";
constexpr const char* WinPanel = "inGameCanvas/restrictedInGameCanvas/endGameParent/winGameParent";
constexpr const char* LosePanel = "inGameCanvas/restrictedInGameCanvas/endGameParent/loseGameParent";
constexpr const char* WinBackground = "inGameCanvas/nonRestrictedInGameCanvas/Backgrounds/winGameBackground";
constexpr const char* LoseBackground = "inGameCanvas/nonRestrictedInGameCanvas/Backgrounds/loseGameBackfround";
constexpr const char* NextButton = "GameCanvas/inGameCanvas/restrictedInGameCanvas/endGameParent/winGameParent/"
                                   "nexLevelButton";
constexpr const char* LoseButton = "GameCanvas/inGameCanvas/restrictedInGameCanvas/endGameParent/loseGameParent/"
                                   "loseLevelButton";
constexpr const char* RestartPath = "GameCanvas/inGameCanvas/nonRestrictedInGameCanvas/Buttons/restartButton";

class UIManagerTest : public FrameFixture
{
protected:
    /// A build of `count` scenes, each with a scene system of `type` (game from index 2 on
    /// unless given) and the UI hierarchy with its manager; counts the scenes built.
    void UiScenes(int count, SceneTypes firstType = SceneTypes::Game)
    {
        // Only index 0 takes firstType; each later index gets a game scene. The builder runs when
        // a scene is loaded, not here.
        SetScenes(count,
                  [this, firstType](int index)
                  {
                      // Loading the same index again also raises the count, which is how the tests
                      // tell a reload from a scene that simply stayed active.
                      ++_built;
                      AddSceneSystem(index == 0 ? firstType : SceneTypes::Game);
                      AddUiManager(_fields, BuildUiHierarchy(), "UIManager");
                  });
    }
    int _built = 0;
};

// One scene type with the expected visibility of the three canvases.
struct CanvasCase
{
    const char* name;
    SceneTypes type;
    bool logo;
    bool loading;
    bool inGame;
};

class CanvasTest : public UIManagerTest, public ::testing::WithParamInterface<CanvasCase>
{
};

TEST_P(CanvasTest, ShowsTheCanvasOfTheSceneType)
{
    // With a single scene, the type under test lands on index 0, the one index that takes it.
    UiScenes(1, GetParam().type);
    Load(0);
    Frames(1);
    EXPECT_EQ(Shown(LogoPath), GetParam().logo);
    EXPECT_EQ(Shown(LoadingPath), GetParam().loading);
    EXPECT_EQ(Shown(InGamePath), GetParam().inGame);
}

// The hierarchy is built with all three canvases shown: None leaves them so.
INSTANTIATE_TEST_SUITE_P(SceneTypes, CanvasTest,
                         ::testing::Values(CanvasCase{"Logo", SceneTypes::Logo, true, false, false},
                                           CanvasCase{"Loading", SceneTypes::Loading, false, true, false},
                                           CanvasCase{"Game", SceneTypes::Game, false, false, true},
                                           CanvasCase{"None", SceneTypes::None, true, true, true}),
                         CaseName{});

TEST_F(UIManagerTest, OnWinOpensTheWinBackgroundAndPanelAndLeavesTheLosePanel)
{
    UiScenes(3);
    Load(2);
    Frames(1);
    EventManager::WinEvent();
    EXPECT_TRUE(Shown(WinBackground));
    EXPECT_TRUE(Shown(WinPanel));
    EXPECT_FALSE(Shown(LoseBackground));
    EXPECT_FALSE(Shown(LosePanel));
    // Raised on top of the win without a reload, to show that losing adds its panel and leaves the
    // win panel open.
    EventManager::LoseEvent();
    EXPECT_TRUE(Shown(LosePanel));
    EXPECT_TRUE(Shown(WinPanel)) << "nothing is hidden";
}

TEST_F(UIManagerTest, NextLevelButtonAtLevelFourStoresFiveAndLoadsTheSceneOfLevelFive)
{
    // Eight scenes less the two before the first game scene leave six levels. Level 4 is at index
    // 2 + 4 - 1 = 5, loaded below, and level 5 at index 6.
    UiScenes(8);
    PreferenceManager::SetCurrentLevel(4);
    Load(5);
    Frames(1);
    int sceneEnds = 0;
    // The handler writes to a local through a reference, so it has to be unsubscribed before the
    // test returns. The address of the counter is part of the key that finds it again.
    EventManager::OnSceneEnd.Subscribe(this, &sceneEnds, [&sceneEnds] { ++sceneEnds; });
    EventManager::WinEvent();
    PressButton(NextButton);
    // Unsubscribing before the next frame means the count covers only the press: the scene end has
    // to be announced by the time PressButton returns.
    EventManager::OnSceneEnd.Unsubscribe(this, &sceneEnds);
    Frames(1);
    EXPECT_EQ(PreferenceManager::CurrentLevel(), 5);
    EXPECT_EQ(sceneEnds, 1);
    EXPECT_EQ(ActiveIndex(), 6) << "level 5 of six game scenes";
}

TEST_F(UIManagerTest, LoseLevelButtonEndsTheSceneOnTheSameLevel)
{
    UiScenes(5);
    PreferenceManager::SetCurrentLevel(2);
    Load(3);
    Frames(1);
    EventManager::LoseEvent();
    // Read just before the press, so the difference of one counts only the build that the press
    // causes.
    int before = _built;
    PressButton(LoseButton);
    Frames(1);
    EXPECT_EQ(PreferenceManager::CurrentLevel(), 2);
    EXPECT_EQ(_built, before + 1);
    // Level 2 is at index 2 + 2 - 1 = 3, the scene already loaded, so the index alone would not
    // prove a reload; the build count above does.
    EXPECT_EQ(ActiveIndex(), 3);
}

TEST_F(UIManagerTest, RestartButtonReloadsTheGameSceneOfTheCurrentLevel)
{
    UiScenes(4);
    PreferenceManager::SetCurrentLevel(2);
    Load(3);
    Frames(1);
    PressButton(RestartPath);
    Frames(1);
    // One build from Load and one from the restart. The active index is 3 before and after, so
    // this count is what shows the reload.
    EXPECT_EQ(_built, 2);
    EXPECT_EQ(ActiveIndex(), 3);
}

TEST_F(UIManagerTest, ASecondUiManagerRemovesItsOwnObjectAndNeverOpensPanels)
{
    SetScenes({[this]
               {
                   AddSceneSystem(SceneTypes::Game);
                   AddUiManager(_fields, BuildUiHierarchy(), "UIManager");
               }});
    Load(0);
    // Remembered before the second manager exists, so that the check below can tell whether the
    // instance was replaced.
    UIManager* first = UIManager::instance.Get();
    engine::GameObject& secondCanvas = BuildUiHierarchy();
    // A name of its own keeps the paths of the two hierarchies apart; both would otherwise be
    // found under the same root name.
    secondCanvas.SetName("SecondCanvas");
    AddUiManager(_fields, secondCanvas, "SecondManager");
    Frames(1);
    EXPECT_EQ(UIManager::instance.Get(), first);
    EXPECT_EQ(engine::Runtime::Current()->ActiveScene().FindByPath("SecondManager"), nullptr);
    // One subscriber means the second manager left no win handler behind, so a win can open only
    // the first manager's panels.
    EXPECT_EQ(EventManager::OnWin.SubscriberCount(), 1u);
    EventManager::WinEvent();
    EXPECT_FALSE(ObjectAt(std::string("SecondCanvas/") + WinPanel).ActiveInHierarchy());
    EXPECT_TRUE(Shown(WinPanel));
}

TEST_F(UIManagerTest, AMissingObjectStopsTheSetUpBeforeCanvasesAndButtons)
{
    SetScenes({[this]
               {
                   AddSceneSystem(SceneTypes::Game);
                   // The hierarchy lacks the LevelNumber object, which ends the manager's set-up
                   // part of the way through.
                   AddUiManager(_fields, BuildUiHierarchy("LevelNumber"), "UIManager");
               }});
    PreferenceManager::SetCurrentLevel(3);
    Load(0);
    Frames(1);
    // A game scene hides the logo canvas once its type is applied, so a logo still shown means
    // that step was not reached.
    EXPECT_TRUE(Shown(LogoPath)) << "the canvases were not set";
    EXPECT_EQ(ObjectAt(RestartPath).GetComponent<engine::Button>()->OnClick().ListenerCount(), 0u);
    // The panels were found before the break: the handlers still open them.
    EventManager::WinEvent();
    EXPECT_TRUE(Shown(WinPanel));
}

TEST_F(UIManagerTest, WithoutASceneSystemTheButtonsAreNotWired)
{
    // The builder adds no scene system, the one difference from the ordinary single-scene set-up.
    SetScenes({[this] { AddUiManager(_fields, BuildUiHierarchy(), "UIManager"); }});
    Load(0);
    Frames(1);
    EXPECT_EQ(ObjectAt(RestartPath).GetComponent<engine::Button>()->OnClick().ListenerCount(), 0u);
}

TEST_F(UIManagerTest, ButtonSetterReplacesRunTimeListenersAndKeepsContentOnes)
{
    int stray = 0;
    SetScenes(3,
              [this, &stray](int)
              {
                  AddSceneSystem(SceneTypes::Game);
                  engine::GameObject& canvas = BuildUiHierarchy();
                  // The search starts at the canvas transform, so the path leaves out the root
                  // name. The listener is added before the manager, so it is already there when
                  // the manager wires the button.
                  canvas.GetTransform()
                      .FindPath("inGameCanvas/nonRestrictedInGameCanvas/Buttons/restartButton")
                      ->GetGameObject()
                      .GetComponent<engine::Button>()
                      ->OnClick()
                      .AddListener([&stray] { ++stray; });
                  AddUiManager(_fields, canvas, "UIManager");
              });
    Load(2);
    Frames(1);
    PressButton(RestartPath);
    EXPECT_EQ(stray, 0) << "the listener added before the manager was removed";
    // The one listener left is the manager's own; with the stray one kept there would be two.
    EXPECT_EQ(ObjectAt(RestartPath).GetComponent<engine::Button>()->OnClick().ListenerCount(), 1u);
}

class PressToStartTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        // The screen is an object separate from the component and is handed over through its
        // _preGameCanvas field, so hiding it does not deactivate the component's own object.
        SetScenes({[this]
                   {
                       engine::GameObject& screen = engine::GameObject::Create("PreGame");
                       auto& press = Add<PressToStart>("PressToStart");
                       _fields.SetRef(press, "_preGameCanvas", &screen);
                   }});
        Load(0);
        // Subscribed before the first frame, so an announcement made without any press would be
        // counted too.
        EventManager::OnGameStart.Subscribe(this, &_starts, [this] { ++_starts; });
        Frames(1);
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is removed before the base tear-down and before
        // the fixture is destroyed.
        EventManager::OnGameStart.Unsubscribe(this, &_starts);
        FrameFixture::TearDown();
    }
    // Feeds a full press and release without running a frame, so a test decides how many presses
    // fall into one frame.
    static void Press()
    {
        engine::InputFeed::PointerDown(0, {100.0f, 100.0f});
        engine::InputFeed::PointerUp(0, {100.0f, 100.0f});
    }
    // Counts the announcements; its address also serves as the subscription key.
    int _starts = 0;
};

TEST_F(PressToStartTest, TheFirstPressHidesTheScreenAndAnnouncesPlayOnce)
{
    Press();
    Press();
    Frames(1);
    EXPECT_EQ(_starts, 1) << "two presses in one frame";
    EXPECT_FALSE(ObjectAt("PreGame").ActiveSelf());
    // The screen is hidden by now, so this press must leave the count at 1.
    Press();
    Frames(1);
    EXPECT_EQ(_starts, 1) << "a press while the screen is hidden";
}

TEST_F(PressToStartTest, ATouchThatBeginsCountsAsAPress)
{
    // No matching release is fed: the beginning of the touch is enough.
    engine::InputFeed::TouchDown(0, {50.0f, 50.0f});
    Frames(1);
    EXPECT_EQ(_starts, 1);
}

class RestartButtonTest : public FrameFixture
{
};

TEST_F(RestartButtonTest, ReloadsThroughTheSceneSystemAndWiresNothingWithoutAButton)
{
    int built = 0;
    SetScenes(3,
              [&built](int index)
              {
                  // Other indices stay empty and uncounted, so a count of 2 can only come from
                  // building scene 2 twice.
                  if (index != 2)
                  {
                      return;
                  }
                  ++built;
                  AddSceneSystem(SceneTypes::Game);
                  engine::GameObject& button = engine::GameObject::CreateWith<engine::RectTransform>("Restart");
                  button.AddComponent<engine::Button>();
                  button.AddComponent<RestartButton>();
                  // A restart component with no button beside it: the scene must still load and
                  // run with it present.
                  engine::GameObject::Create("Bare").AddComponent<RestartButton>();
              });
    Load(2);
    Frames(1);
    PressButton("Restart");
    Frames(1);
    EXPECT_EQ(built, 2);
}

} // namespace
} // namespace frame::test
