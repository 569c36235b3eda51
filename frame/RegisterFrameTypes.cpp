/*
 * Gives the type registry the frame's components and its event asset by name, then hands
 * RuntimeResets the state that outlives a scene. That state comes in three groups: the events of
 * the EventManager hub, the managers' static instance references, and the services held by
 * sdk::Services. The reset functions capture nothing and touch only statics, so they depend on no
 * object of a finished run.
 */
#include "frame/RegisterFrameTypes.h"

#include "engine/core/RuntimeResets.h"
#include "engine/core/TypeBuilder.h"
#include "frame/CameraManager.h"
#include "frame/ClickMe.h"
#include "frame/DescriptionViewer.h"
#include "frame/EventManager.h"
#include "frame/EventResult.h"
#include "frame/GameEventsSO.h"
#include "frame/GameManager.h"
#include "frame/GenericTweenUI.h"
#include "frame/HapticManager.h"
#include "frame/InputManager.h"
#include "frame/LevelCounterUI.h"
#include "frame/LevelEndPanel.h"
#include "frame/LoadingProgressBar.h"
#include "frame/NextSceneLoad.h"
#include "frame/PressToStart.h"
#include "frame/RestartButton.h"
#include "frame/SDKManager.h"
#include "frame/SceneCanvasManager.h"
#include "frame/SceneSystem.h"
#include "frame/StoreManager.h"
#include "frame/TestSceneLoader.h"
#include "frame/UIManager.h"
#include "sdk/Services.h"

namespace frame
{

void RegisterFrameTypes()
{
    using engine::RegisterType;
    // The registry gets the string, not the C++ name: renaming a class leaves its registered name
    // unchanged until the string is edited too.
    RegisterType<GameManager>("GameManager");
    RegisterType<SceneSystem>("SceneSystem");
    RegisterType<NextSceneLoad>("NextSceneLoad");
    RegisterType<TestSceneLoader>("TestSceneLoader");
    RegisterType<SceneCanvasManager>("SceneCanvasManager");
    RegisterType<UIManager>("UIManager");
    RegisterType<PressToStart>("PressToStart");
    RegisterType<RestartButton>("RestartButton");
    RegisterType<CameraManager>("CameraManager");
    RegisterType<HapticManager>("HapticManager");
    RegisterType<StoreManager>("StoreManager");
    RegisterType<InputManager>("InputManager");
    RegisterType<DescriptionViewer>("DescriptionViewer");
    RegisterType<SDKManager>("SDKManager");
    RegisterType<LevelEndPanel>("LevelEndPanel");
    RegisterType<LevelCounterUI>("LevelCounterUI");
    // A data asset, registered by the same call as the components; ClickMe and EventResult each
    // hold a reference to one, and pointing both at the same asset links them.
    RegisterType<GameEventsSO>("GameEventsSO");
    RegisterType<ClickMe>("ClickMe");
    RegisterType<EventResult>("EventResult");
    RegisterType<GenericTweenUI>("GenericTweenUI");
    RegisterType<LoadingProgressBar>("LoadingProgressBar");

    // The frame's statics live for the process; each run starts with them as a new process has them.
    engine::RuntimeResets::AddHub("EventManager", EventManager::OnSceneStart, EventManager::OnGameStart,
                                  EventManager::OnWin, EventManager::OnLose, EventManager::OnSceneEnd);
    // A manager class that gains a static instance needs a line here too, or its reference carries
    // over from one run into the next.
    engine::RuntimeResets::Add("frame managers' instance",
                               []
                               {
                                   SceneSystem::instance = nullptr;
                                   GameManager::instance = nullptr;
                                   SDKManager::instance = nullptr;
                                   UIManager::instance = nullptr;
                               });
    // The services the SDK manager starts: a stand-in started by one run is a fresh one in the next.
    engine::RuntimeResets::Add("sdk::Services",
                               []
                               {
                                   // Both are cleared because SDKManager starts both; a social
                                   // service still started from the last run would get an
                                   // activation report instead of a start.
                                   sdk::Services::SetAnalytics(nullptr);
                                   sdk::Services::SetSocial(nullptr);
                               });
}

} // namespace frame
