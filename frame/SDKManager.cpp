/*
 * Connects the frame's scene events to the outside services. Awake subscribes and starts or
 * activates the social service, Start brings up analytics in the logo scene, and the scene
 * handlers send progression events named after the stored level number. The outcome comes from
 * GameManager's didWin, so the win or lose event has to be raised before the scene-end event.
 */
#include "frame/SDKManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/EventManager.h"
#include "frame/GameManager.h"
#include "frame/PreferenceManager.h"
#include "frame/SceneSystem.h"
#include "sdk/Services.h"

#include <cstdint>
#include <cstdlib>

namespace frame
{

std::string SDKManager::ProgressionName(int level)
{
    // Widening to long long first keeps the absolute value defined even for the lowest int; the
    // sign is put back at the end.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(level)));
    // 42 has two digits, so one zero goes in front: "Level_042". The test also keeps the unsigned
    // subtraction from wrapping for longer numbers.
    if (digits.size() < 3)
    {
        digits.insert(0, 3 - digits.size(), '0');
    }
    return std::string("Level_") + (level < 0 ? "-" : "") + digits;
}

void SDKManager::Describe(engine::TypeBuilder<SDKManager>& type)
{
    type.Method("TrackingConsentNotDetermined", &SDKManager::TrackingConsentNotDetermined)
        .Method("TrackingConsentRestricted", &SDKManager::TrackingConsentRestricted)
        .Method("TrackingConsentDenied", &SDKManager::TrackingConsentDenied)
        .Method("TrackingConsentAuthorized", &SDKManager::TrackingConsentAuthorized);
}

void SDKManager::Awake()
{
    if (!instance)
    {
        instance = this;
    }
    SetEvents(true);
    sdk::SocialService& social = sdk::Services::Social();
    // A manager created once the service is up only reports the activation; the early return keeps
    // it from starting the service again.
    if (social.IsStarted())
    {
        social.ActivateApp();
        return;
    }
    social.Start(&SDKManager::InitCallback, &SDKManager::OnHideGame);
}

void SDKManager::Start()
{
    SceneSystem* scenes = SceneSystem::instance.Get();
    if (scenes != nullptr && scenes->sceneType == SceneTypes::Logo)
    {
        InitializeAnalyticsSDK();
    }
}

void SDKManager::OnDisable()
{
    SetEvents(false);
}

void SDKManager::SetEvents(bool enable)
{
    if (enable)
    {
        EventManager::OnSceneStart.Subscribe(this, &SDKManager::SceneStartSDKManager);
        EventManager::OnSceneEnd.Subscribe(this, &SDKManager::SceneEndSDKManager);
    }
    else
    {
        EventManager::OnSceneStart.Unsubscribe(this, &SDKManager::SceneStartSDKManager);
        EventManager::OnSceneEnd.Unsubscribe(this, &SDKManager::SceneEndSDKManager);
    }
}

void SDKManager::InitializeAnalyticsSDK()
{
    sdk::AnalyticsService& analytics = sdk::Services::Analytics();
    analytics.SetBuildVersion(BuildVersion);
    analytics.Initialize();
    engine::Log::Info("Analytics SDK initialized");
    if (engine::Application::Platform() != engine::RuntimePlatform::IPhonePlayer)
    {
        analytics.Initialize();
    }
}

void SDKManager::InitCallback()
{
    sdk::SocialService& social = sdk::Services::Social();
    // The callback receives no result, so the service's own state tells whether the start worked.
    if (social.IsStarted())
    {
        social.ActivateApp();
    }
    else
    {
        engine::Log::Info("Social SDK failed to initialize");
    }
}

void SDKManager::OnHideGame(bool isGameShown)
{
    // Hiding the game stops game time; showing it sets the scale to 1, whatever it was before.
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void SDKManager::SceneStartSDKManager()
{
    std::string name = ProgressionName(PreferenceManager::CurrentLevel());
    sdk::Services::Analytics().AddProgressionEvent(sdk::ProgressionStatus::Start, name);
    engine::Log::Info("Event Debug Level Start " + name);
}

void SDKManager::SceneEndSDKManager()
{
    GameManager* game = GameManager::instance.Get();
    // Without a live game manager the outcome is unknown, so nothing is reported.
    if (game == nullptr)
    {
        return;
    }
    if (game->didWin)
    {
        WinSDKManager();
    }
    else
    {
        FailSDKManager();
    }
}

// Winning level 5 stores 6 before the scene ends; 6 - 1 gives "Level_005", the name the start
// event carried.
void SDKManager::WinSDKManager()
{
    // A won level has already moved the number on before the scene ends.
    std::string name = ProgressionName(PreferenceManager::CurrentLevel() - 1);
    sdk::Services::Analytics().AddProgressionEvent(sdk::ProgressionStatus::Complete, name);
    engine::Log::Info("Event Debug Level Win " + name);
}

// A retry leaves the stored number alone, so the name matches the start event without a
// correction.
void SDKManager::FailSDKManager()
{
    std::string name = ProgressionName(PreferenceManager::CurrentLevel());
    sdk::Services::Analytics().AddProgressionEvent(sdk::ProgressionStatus::Fail, name);
    engine::Log::Info("Event Debug Level Fail " + name);
}

void SDKManager::TrackingConsentNotDetermined()
{
    sdk::Services::Analytics().Initialize();
}

void SDKManager::TrackingConsentRestricted()
{
    sdk::Services::Analytics().Initialize();
}

void SDKManager::TrackingConsentDenied()
{
    sdk::Services::Analytics().Initialize();
}

void SDKManager::TrackingConsentAuthorized()
{
    sdk::Services::Analytics().Initialize();
}

} // namespace frame
