#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace frame
{

/// The one component that talks to the outside services: it starts the social service
/// whenever it is created (or reports an app activation when that is already started),
/// starts analytics once from the logo scene, and reports the level progress: start when a
/// game scene starts, complete or fail when the scene ends.
class SDKManager : public engine::Component
{
public:
    static constexpr const char* BuildVersion = "1.6";

    /// The live SDK manager; no other code reads it.
    static inline engine::Ref<SDKManager> instance;

    /// "Level_" and the level number with at least three digits ("Level_007", "Level_1000",
    /// "Level_-005").
    static std::string ProgressionName(int level);

    // Outcomes of the iOS tracking-permission request; each starts analytics.
    void TrackingConsentNotDetermined();
    void TrackingConsentRestricted();
    void TrackingConsentDenied();
    void TrackingConsentAuthorized();

    static void Describe(engine::TypeBuilder<SDKManager>& type);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void SetEvents(bool enable);
    void SceneStartSDKManager();
    void SceneEndSDKManager();
    void WinSDKManager();
    void FailSDKManager();
    void InitializeAnalyticsSDK();
    // The service keeps these beyond this component's scene, so they use no member state.
    static void InitCallback();
    static void OnHideGame(bool isGameShown);
};

} // namespace frame
