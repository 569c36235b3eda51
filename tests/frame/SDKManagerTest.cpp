/*
 * Tests what the SDK manager reports to the analytics and social services as scenes load, levels
 * end and the game is hidden. The fixture puts a recording analytics service and a local social
 * service into the static Services before a scene is loaded, so the managers find them there.
 * Tests then load scenes, press buttons or run time, and compare the recorded calls in their exact
 * order. Many clear the record after loading, to leave just the calls that the tested step causes.
 */
#include "frame/SDKManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventManager.h"
#include "frame/GameManager.h"
#include "frame/LevelEndPanel.h"
#include "frame/PreferenceManager.h"
#include "frame/SceneSystem.h"
#include "sdk/LocalSocial.h"
#include "sdk/Services.h"
#include "tests/frame/FrameFixture.h"
#include "tests/frame/FrameScenes.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace frame::test
{
namespace
{

/// Records the analytics calls as one line each: "version 1.6", "initialize", "start Level_001".
class AnalyticsSpy : public sdk::AnalyticsService
{
public:
    // Keeps a reference, so the list must outlive the spy; the fixture owns the list and takes the
    // spy out of Services in its destructor.
    explicit AnalyticsSpy(std::vector<std::string>& calls) : _calls(calls) {}
    void SetBuildVersion(const std::string& version) override { _calls.push_back("version " + version); }
    void Initialize() override { _calls.push_back("initialize"); }
    void AddProgressionEvent(sdk::ProgressionStatus status, const std::string& name) override
    {
        // Indexed by the enum's value, so the words must stand in the order of ProgressionStatus.
        const char* names[] = {"start", "complete", "fail"};
        _calls.push_back(std::string(names[static_cast<int>(status)]) + " " + name);
    }
    void AddDesignEvent(const std::string& name, double value) override
    {
        // std::to_string writes six decimals, so a value of 1.5 is recorded as 1.500000.
        _calls.push_back("design " + name + " " + std::to_string(value));
    }

private:
    std::vector<std::string>& _calls;
};

/// A social service whose start never succeeds; counts starts and activations.
class FailingSocial : public sdk::SocialService
{
public:
    bool IsStarted() const override { return false; }
    // Calls back before it returns. The callback carries no result, so a caller has to ask
    // IsStarted to learn that the start failed. The hide callback is dropped.
    void Start(InitCallback onInit, HideCallback) override
    {
        ++Starts;
        onInit();
    }
    void ActivateApp() override { ++Activations; }
    int Starts = 0;
    int Activations = 0;
};

class SDKManagerTest : public FrameFixture
{
protected:
    SDKManagerTest()
    {
        sdk::Services::SetAnalytics(std::make_unique<AnalyticsSpy>(_calls));
        auto social = std::make_unique<sdk::LocalSocial>();
        // Services takes the ownership in the next step, so the plain pointer is kept here for the
        // tests. It must not be used once another social service has been set.
        _social = social.get();
        sdk::Services::SetSocial(std::move(social));
    }
    // GoogleTest calls TearDown before the destructor, so the runtime and its managers are gone by
    // now. Services and the platform are static and would carry over into the next test; the
    // analytics spy must also go before the list it writes to.
    ~SDKManagerTest() override
    {
        sdk::Services::SetAnalytics(nullptr);
        sdk::Services::SetSocial(nullptr);
        engine::Application::SetPlatform(std::nullopt);
    }

    /// Scene 0 logo, 1 loading, 2.. game; each with a scene system, a game manager and an SDK
    /// manager; the game scenes also hold a level-end panel with Next and Retry.
    void FrameScenes(int count)
    {
        // Game scenes start at index 2, so a count of 3 gives one game scene and a count of 4
        // gives two.
        SetScenes(count,
                  [this](int index)
                  {
                      AddSceneSystem(index == 0 ? SceneTypes::Logo
                                                : (index == 1 ? SceneTypes::Loading : SceneTypes::Game));
                      Add<GameManager>("GameManager");
                      Add<SDKManager>("SDKManager");
                      if (index >= 2)
                      {
                          auto& panel = Add<LevelEndPanel>("Panel");
                          // The buttons are root objects, so PressButton finds them by their bare
                          // names.
                          auto& next = engine::GameObject::CreateWith<engine::RectTransform>("Next");
                          auto& retry = engine::GameObject::CreateWith<engine::RectTransform>("Retry");
                          // Binds the panel's button fields by name, so the strings must match the
                          // names of the fields.
                          _fields.SetRef(panel, "_nextButton", &next.AddComponent<engine::Button>());
                          _fields.SetRef(panel, "_retryButton", &retry.AddComponent<engine::Button>());
                      }
                  });
    }

    std::vector<std::string> _calls;
    sdk::LocalSocial* _social = nullptr;
};

struct NameCase
{
    const char* name;
    int level;
    const char* expected;
};

// Needs no runtime or services, since ProgressionName is static and works from the number alone.
class ProgressionNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ProgressionNameTest, PadsToThreeDigits)
{
    EXPECT_EQ(SDKManager::ProgressionName(GetParam().level), GetParam().expected);
}

// The padding counts digits without the sign, so -5 becomes -005, and longer numbers are not cut:
// 1000 keeps its four digits. The lowest int is a case of its own because its magnitude does not
// fit an int.
INSTANTIATE_TEST_SUITE_P(Levels, ProgressionNameTest,
                         ::testing::Values(NameCase{"One", 1, "Level_001"}, NameCase{"Seven", 7, "Level_007"},
                                           NameCase{"Twelve", 12, "Level_012"}, NameCase{"Zero", 0, "Level_000"},
                                           NameCase{"Thousand", 1000, "Level_1000"},
                                           NameCase{"Negative", -5, "Level_-005"},
                                           NameCase{"Lowest", std::numeric_limits<int>::min(), "Level_-2147483648"}),
                         CaseName{});

// A platform and a scene type, with the number of times analytics must be initialized when that
// scene loads.
struct StartCountCase
{
    const char* name;
    engine::RuntimePlatform platform;
    std::optional<SceneTypes> scene; // none: no scene system at all
    int initializations;
};

class AnalyticsStartTest : public SDKManagerTest, public ::testing::WithParamInterface<StartCountCase>
{
};

TEST_P(AnalyticsStartTest, StartsAnalyticsFromTheLogoSceneOnly)
{
    engine::Application::SetPlatform(GetParam().platform);
    // An empty scene value leaves the scene system out altogether, which is a different case from
    // a system whose type is None.
    SetScenes({[this]
               {
                   if (GetParam().scene)
                   {
                       AddSceneSystem(*GetParam().scene);
                   }
                   Add<SDKManager>("SDKManager");
               }});
    Load(0);
    Frames(1);
    int count = static_cast<int>(std::count(_calls.begin(), _calls.end(), "initialize"));
    EXPECT_EQ(count, GetParam().initializations);
    if (count > 0)
    {
        // The build version has to be set before the first initialization.
        EXPECT_EQ(_calls.front(), "version 1.6");
        EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "Analytics SDK initialized"));
    }
}

// The logo scene initializes twice on Linux and Android and once on iPhone. The other scenes run
// on Android, where the logo gives 2, so their 0 comes from the scene and not from the platform.
INSTANTIATE_TEST_SUITE_P(
    PlatformsAndScenes, AnalyticsStartTest,
    ::testing::Values(StartCountCase{"LogoOnLinux", engine::RuntimePlatform::LinuxPlayer, SceneTypes::Logo, 2},
                      StartCountCase{"LogoOnAndroid", engine::RuntimePlatform::Android, SceneTypes::Logo, 2},
                      StartCountCase{"LogoOnIPhone", engine::RuntimePlatform::IPhonePlayer, SceneTypes::Logo, 1},
                      StartCountCase{"Loading", engine::RuntimePlatform::Android, SceneTypes::Loading, 0},
                      StartCountCase{"Game", engine::RuntimePlatform::Android, SceneTypes::Game, 0},
                      StartCountCase{"None", engine::RuntimePlatform::Android, SceneTypes::None, 0},
                      StartCountCase{"NoSceneSystem", engine::RuntimePlatform::Android, std::nullopt, 0}),
    CaseName{});

TEST_F(SDKManagerTest, AFirstRunSendsStartLevel001FromTheGameScene)
{
    FrameScenes(3);
    Load(0);
    // Two seconds must be enough to pass from the logo through the loading scene; the assertion on
    // the index stops the test if the game scene was not reached.
    Run(2.0f);
    ASSERT_EQ(ActiveIndex(), 2);
    // The whole list is compared, so an extra report from the logo or loading scene would fail
    // too.
    EXPECT_EQ(_calls, (std::vector<std::string>{"version 1.6", "initialize", "initialize", "start Level_001"}));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "Event Debug Level Start Level_001"));
}

TEST_F(SDKManagerTest, WinningLevel12CompletesItAndTheNextSceneStartsLevel13)
{
    FrameScenes(4);
    // Set before the load, because the scene is chosen by the level and its manager reports the
    // level when it starts.
    PreferenceManager::SetCurrentLevel(12);
    Load(SceneSystem::GameSceneFor(12, 4));
    Frames(1);
    // Drops what the first load reported, so the list below begins with the press of the button.
    _calls.clear();
    PressButton("Next");
    Frames(2);
    // The win is reported under the old number and the next start under the new one, so the level
    // must advance between the two reports.
    EXPECT_EQ(_calls, (std::vector<std::string>{"complete Level_012", "start Level_013"}));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "Event Debug Level Win Level_012"));
}

TEST_F(SDKManagerTest, RetryingLevel5FailsItAndStartsItAgain)
{
    FrameScenes(3);
    PreferenceManager::SetCurrentLevel(5);
    Load(2);
    Frames(1);
    _calls.clear();
    PressButton("Retry");
    Frames(2);
    // A retry keeps the level, so both reports carry 5.
    EXPECT_EQ(_calls, (std::vector<std::string>{"fail Level_005", "start Level_005"}));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "Event Debug Level Fail Level_005"));
}

TEST_F(SDKManagerTest, WithoutAGameManagerASceneEndSendsNoReportButStillLoads)
{
    // Without a game manager there is no didWin to tell a win from a loss, so neither a complete
    // nor a fail line may appear.
    SetScenes(3,
              [this](int)
              {
                  AddSceneSystem(SceneTypes::Game);
                  Add<SDKManager>("SDKManager");
              });
    Load(2);
    Frames(1);
    _calls.clear();
    EventManager::SceneEndEvent();
    Frames(2);
    EXPECT_EQ(_calls, (std::vector<std::string>{"start Level_001"})) << "only the next scene's start";
}

TEST_F(SDKManagerTest, TheSocialServiceStartsAfterItsDelayAndLaterManagersOnlyReportActivations)
{
    SetScenes(2, [this](int) { Add<SDKManager>("SDKManager"); });
    Load(0);
    EXPECT_FALSE(_social->IsStarted());
    // The extra 0.05 s is three frames, which keeps rounding in the summed frame times from ending
    // the run just short of the start.
    Run(static_cast<float>(sdk::LocalSocial::StartSeconds) + 0.05f);
    EXPECT_TRUE(_social->IsStarted());
    EXPECT_EQ(_social->Activations(), 1) << "the start callback reports one activation";
    Load(1);
    // No frame has run since the load, so the activation is reported while the scene loads.
    EXPECT_EQ(_social->Activations(), 2) << "already started: only an activation";
}

TEST_F(SDKManagerTest, ASocialServiceThatFailsToStartIsOnlyLoggedAndTriedAgainByTheNextManager)
{
    auto failing = std::make_unique<FailingSocial>();
    // Taken before the move, since Services owns the object afterwards; the counters are read
    // through this reference.
    FailingSocial& social = *failing;
    sdk::Services::SetSocial(std::move(failing));
    SetScenes(2, [this](int) { Add<SDKManager>("SDKManager"); });
    Load(0);
    Load(1);
    // One start for each manager: the service still says it is not started, so the second manager
    // tries again.
    EXPECT_EQ(social.Starts, 2);
    EXPECT_EQ(social.Activations, 0);
    // Logged as information, not as an error, so the fixture's check of the log at the end still
    // passes.
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "Social SDK failed to initialize"));
}

TEST_F(SDKManagerTest, HidingTheGameFreezesTimeAndShowingItRestoresIt)
{
    SetScenes({[this] { Add<SDKManager>("SDKManager"); }});
    Load(0);
    Run(0.5f);
    // The hiding below needs a started service, so the test stops here if half a second was too
    // short.
    ASSERT_TRUE(_social->IsStarted());
    _social->SetGameShown(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    float frozenAt = engine::Time::GameTime();
    Run(0.5f);
    // An exact comparison works because a time scale of 0 adds nothing to game time, however many
    // frames run.
    EXPECT_EQ(engine::Time::GameTime(), frozenAt);
    _social->SetGameShown(true);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace frame::test
