/*
 * Checks scene flow by running small builds made of callbacks instead of content. A test hands
 * SetScenes a count and a callback that fills each scene by index, loads a scene, advances frames
 * and compares the active index. In these builds index 0 stands for the logo, 1 for loading, and
 * game scenes start at 2. The current level and the scene-end event drive most of the switches, so
 * a test sets the level before it raises the event. The last tests cover the helpers that forward
 * or step through the build without a SceneSystem.
 */
#include "frame/SceneSystem.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventManager.h"
#include "frame/NextSceneLoad.h"
#include "frame/PreferenceManager.h"
#include "frame/SceneCanvasManager.h"
#include "frame/TestSceneLoader.h"
#include "tests/frame/FrameFixture.h"
#include "tests/frame/FrameScenes.h"

namespace frame::test
{
namespace
{

// One row of the table: a build size and a level, with the scene index they must give.
struct SceneChoiceCase
{
    const char* name;
    int sceneCount;
    int level;
    int expected;
};

class SceneChoiceTest : public ::testing::TestWithParam<SceneChoiceCase>
{
};

TEST_P(SceneChoiceTest, CyclesThroughTheGameScenes)
{
    EXPECT_EQ(SceneSystem::GameSceneFor(GetParam().level, GetParam().sceneCount), GetParam().expected);
}

// The rows fit 2 + (level - 1) % G with G = sceneCount - 2. Five scenes give G = 3, so level 4
// wraps to 2 + 3 % 3 = 2, and level 0 gives 2 + (-1 % 3) = 1, because C++ keeps the sign of the
// dividend.
INSTANTIATE_TEST_SUITE_P(
    Builds, SceneChoiceTest,
    ::testing::Values(SceneChoiceCase{"Five_Level1", 5, 1, 2}, SceneChoiceCase{"Five_Level2", 5, 2, 3},
                      SceneChoiceCase{"Five_Level3", 5, 3, 4}, SceneChoiceCase{"Five_Level4", 5, 4, 2},
                      SceneChoiceCase{"Five_Level5", 5, 5, 3}, SceneChoiceCase{"Five_Level6", 5, 6, 4},
                      SceneChoiceCase{"Five_Level7", 5, 7, 2}, SceneChoiceCase{"Three_Level1", 3, 1, 2},
                      SceneChoiceCase{"Three_Level4", 3, 4, 2}, SceneChoiceCase{"Three_Level7", 3, 7, 2},
                      // No game scene (G = 0): the index lies past the build.
                      SceneChoiceCase{"Two_Level1", 2, 1, 2}, SceneChoiceCase{"Two_Level5", 2, 5, 6},
                      // G = -1: the remainder is 0.
                      SceneChoiceCase{"One_Level5", 1, 5, 2},
                      // A level below 1 keeps the sign of the remainder.
                      SceneChoiceCase{"Five_Level0", 5, 0, 1}, SceneChoiceCase{"Five_LevelMinus3", 5, -3, 1}),
    CaseName{});

// Adds a log of scene builds to the common fixture, for tests that care when a scene came up and
// not just which one is active at the end.
class SceneSystemTest : public FrameFixture
{
protected:
    /// Records the frame time of every scene that becomes active.
    void WatchLoads(int count)
    {
        SetScenes(count,
                  [this](int index)
                  {
                      // The time is taken inside the build callback, so it marks the frame of the
                      // switch itself and not the end of the run.
                      _loads.push_back({index, static_cast<float>(engine::Time::GameTimeExact())});
                      if (index == 0)
                      {
                          AddSceneSystem(SceneTypes::Logo);
                      }
                      else if (index == 1)
                      {
                          AddSceneSystem(SceneTypes::Loading);
                      }
                      else
                      {
                          AddSceneSystem(SceneTypes::Game);
                      }
                  });
    }

    struct SceneLoad
    {
        int Index;
        float Time;
    };
    // In load order, including the first load the test asks for; entry 0 is therefore the logo
    // scene.
    std::vector<SceneLoad> _loads;
};

TEST_F(SceneSystemTest, LogoThenLoadingThenTheGameSceneOfTheCurrentLevel)
{
    // Four scenes leave two game scenes, so level 2 maps to 2 + (2 - 1) % 2 = 3. Level 1 would
    // give 2, which could not be told from a fixed first game scene.
    PreferenceManager::SetCurrentLevel(2);
    WatchLoads(4);
    int sceneStarts = 0;
    // The address of the local counter serves as the subscription key. The handler holds a
    // reference to that local, so it has to be unsubscribed before the test body returns.
    EventManager::OnSceneStart.Subscribe(this, &sceneStarts, [&sceneStarts] { ++sceneStarts; });
    Load(0);
    Run(2.0f);
    EventManager::OnSceneStart.Unsubscribe(this, &sceneStarts);

    ASSERT_EQ(_loads.size(), 3u);
    EXPECT_EQ(_loads[1].Index, 1);
    // The wait is counted in whole frames, so the switch may land a little off the exact second;
    // the margin is two and a half frames.
    EXPECT_NEAR(_loads[1].Time, SceneSystem::LogoSeconds, 2.5f * FrameTime);
    EXPECT_EQ(_loads[2].Index, 3) << "level 2 plays in the second game scene";
    // 0.5 s of waiting, then the asynchronous load takes a few frames.
    EXPECT_GT(_loads[2].Time, _loads[1].Time + SceneSystem::LoadingSeconds);
    EXPECT_LT(_loads[2].Time, _loads[1].Time + SceneSystem::LoadingSeconds + 6 * FrameTime);
    EXPECT_EQ(sceneStarts, 1) << "only the game scene announces its start";
}

TEST_F(SceneSystemTest, TheLogoWaitStandsStillWhileTimeIsFrozen)
{
    WatchLoads(3);
    Load(0);
    // The frozen run of 2 s is longer than the 1.1 s that suffice at normal speed below. Staying
    // on scene 0 therefore comes from the time scale and not from too short a run.
    engine::Time::SetTimeScale(0.0f);
    Run(2.0f);
    EXPECT_EQ(ActiveIndex(), 0);
    engine::Time::SetTimeScale(1.0f);
    Run(1.1f);
    EXPECT_EQ(ActiveIndex(), 1);
}

TEST_F(SceneSystemTest, SceneEndInAnySceneLoadsTheGameSceneOfTheLevelCurrentByThen)
{
    for (SceneTypes type : {SceneTypes::Logo, SceneTypes::Loading, SceneTypes::None})
    {
        // The scene type under test sits at index 0 only; the callback captures it by value
        // because it is called later, during the load.
        SetScenes(5, [type](int index) { AddSceneSystem(index == 0 ? type : SceneTypes::Game); });
        Load(0);
        // The level changes after the scene is up, so a scene system that had read it at load time
        // would pick the wrong scene. Level 3 of five scenes gives 2 + 2 % 3 = 4.
        PreferenceManager::SetCurrentLevel(3);
        EventManager::SceneEndEvent();
        Frames(1);
        EXPECT_EQ(ActiveIndex(), 4) << "scene type " << static_cast<int>(type);
    }
}

TEST_F(SceneSystemTest, ASingleSceneGamePlaysEveryLevelInTheFirstGameScene)
{
    // Six scenes leave four game scenes. Without the flag levels 2 and 4 would go to scenes 3 and
    // 5, so those two rows show that the flag matters.
    SetScenes(6,
              [](int index)
              {
                  SceneSystem& scenes = AddSceneSystem(SceneTypes::Game);
                  scenes.singleSceneGame = true;
                  (void)index;
              });
    for (int level : {1, 2, 4, 9})
    {
        // Each round starts from scene 5, so finding index 2 active proves that a load took place.
        Load(5);
        PreferenceManager::SetCurrentLevel(level);
        EventManager::SceneEndEvent();
        Frames(1);
        EXPECT_EQ(ActiveIndex(), 2) << "level " << level;
    }
}

TEST_F(SceneSystemTest, WithAnInterstitialLoadARestartWaitsHalfASecondAndReportsProgress)
{
    std::vector<float> progress;
    int builds = 0;
    SetScenes(3,
              [&builds](int index)
              {
                  // Counts only builds of the game scene: one from the first load, a second one
                  // when the restart has gone through.
                  builds += index == 2;
                  if (index == 2)
                  {
                      AddSceneSystem(SceneTypes::Game).interstitialLoadingScene = true;
                  }
              });
    Load(2);
    Frames(1);
    SceneSystem::instance->RestartGame();
    // The reload frees the first scene system, and the next one may take its address: ids tell them apart.
    const engine::Ref<SceneSystem> first = SceneSystem::instance;
    const std::uint64_t firstId = first->Id();
    // Stops just short of the end of the wait, so that the loop below sees the frames in which the
    // load itself runs.
    Run(SceneSystem::LoadingSeconds - 0.05f);
    EXPECT_EQ(builds, 1) << "nothing loads during the wait";
    // The instance is checked before each read because the reload destroys the object that holds
    // the progress. The limit of ten frames ends the loop if the reload never comes.
    for (int i = 0; i < 10 && SceneSystem::instance && SceneSystem::instance->Id() == firstId; ++i)
    {
        progress.push_back(first->loadingProgress);
        Frames(1);
    }
    EXPECT_EQ(builds, 2) << "the same game scene loaded again";
    EXPECT_EQ(ActiveIndex(), 2);
    // With fewer than three samples the check for rising order would say next to nothing.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.back(), 0.0f) << "the progress was copied while the load ran";
}

TEST_F(SceneSystemTest, ABuildWithoutGameScenesRefusesTheLoadAndTheSceneStays)
{
    // The refused load is expected to log an error, which the test looks for at its end.
    AllowLogErrors();
    SetScenes(2, [](int) { AddSceneSystem(SceneTypes::None); });
    // Starts at scene 1 rather than 0, so that a fallback to the first scene would not pass for
    // staying put.
    Load(1);
    EventManager::SceneEndEvent();
    Frames(2);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "2")) << "the scene loader names the refused index";
}

TEST_F(SceneSystemTest, ALaterSceneSystemLeavesTheLiveInstanceAlone)
{
    SetScenes(3, [](int) { AddSceneSystem(SceneTypes::None); });
    Load(0);
    // Kept as a bare address for comparison only; the object is gone after the second load and
    // must not be used through it.
    SceneSystem* first = SceneSystem::instance.Get();
    AddSceneSystem(SceneTypes::None);
    EXPECT_EQ(SceneSystem::instance.Get(), first);
    Load(1);
    EXPECT_NE(SceneSystem::instance.Get(), nullptr);
    EXPECT_NE(SceneSystem::instance.Get(), first) << "the destroyed holder counted as empty";
}

TEST_F(SceneSystemTest, NextSceneLoadForwardsToTheFirstGameSceneAfterOneSecond)
{
    // Both branches are cast to void because the conditional operator needs a common type, and
    // only scene 0 gets the forwarder.
    SetScenes(4, [this](int index) { index == 0 ? (void)Add<NextSceneLoad>("Forward") : (void)index; });
    Load(0);
    // Checks 0.05 s before the delay ends and again 0.05 s after it, which pins the switch to a
    // narrow window.
    Run(NextSceneLoad::DelaySeconds - 0.05f);
    EXPECT_EQ(ActiveIndex(), 0);
    Run(0.1f);
    EXPECT_EQ(ActiveIndex(), 2);
}

TEST_F(SceneSystemTest, TestSceneLoaderStepsThroughTheBuildAndStaysOnTheLast)
{
    AllowLogErrors();
    SetScenes(5,
              [this](int index)
              {
                  if (index == 0)
                  {
                      Add<TestSceneLoader>("Loader");
                  }
              });
    Load(0);
    // Only scene 0 creates a loader, so one found after this load must have outlived its scene.
    // Scene 3 leaves exactly one step to the last index, 4.
    Load(3);
    ASSERT_NE(TestSceneLoader::Instance(), nullptr) << "the loader survives scene loads";
    TestSceneLoader::Instance()->LoadNextScene();
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 4);
    TestSceneLoader::Instance()->LoadNextScene();
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 4) << "no wrap-around at the end of the build";
}

TEST_F(SceneSystemTest, SceneCanvasManagerButtonStepsToTheNextSceneThroughTheLoader)
{
    SetScenes(3,
              [this](int index)
              {
                  if (index == 0)
                  {
                      Add<TestSceneLoader>("Loader");
                  }
                  // Each scene gets the canvas, but the loader comes from scene 0 alone.
                  AddCanvasManagerWithButton(_fields);
              });
    Load(0);
    Frames(1);
    PressButton("Next");
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 1);
}

TEST_F(SceneSystemTest, SceneCanvasManagerButtonDoesNothingWithoutALoader)
{
    // Same button and same press as in the test above, with no loader in the build; scene 1
    // exists, so a step would have been possible.
    SetScenes(2, [this](int) { AddCanvasManagerWithButton(_fields); });
    Load(0);
    Frames(1);
    PressButton("Next");
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 0);
}

} // namespace
} // namespace frame::test
