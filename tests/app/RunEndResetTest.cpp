#include "app/AppRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "frame/EventManager.h"
#include "frame/GameManager.h"
#include "game/level/Actions.h"
#include "game/level/AlphabetData.h"
#include "game/level/PersistentLevelController.h"
#include "kit/input/InputManagerExample.h"
#include "sdk/Services.h"

#include <gtest/gtest.h>

namespace
{

// What the game's design keeps static lives for the process, but a run leaves none of it to the
// next: once a runtime ends the hubs are empty (each event left subscribed named in a warning),
// the registrations are unassigned, the load kind presents a level, the kit's flags are down and
// the SDK stand-ins are fresh, as in a new process.
TEST(RunEndResetTest, TheStaticsARunChangedAreAsANewProcessHasThemOnceItEnds)
{
    app::RegisterAllTypes();
    engine::LogCapture log;
    int calls = 0;
    {
        engine::Runtime runtime;
        runtime.ActiveScene().CreateGameObject("Manager").AddComponent<frame::GameManager>();
        ASSERT_TRUE(frame::GameManager::instance);
        game::Actions::OnTypeState.Subscribe(&calls, &calls, [&calls] { ++calls; });
        frame::EventManager::OnWin.Subscribe(&calls, &calls, [&calls] { ++calls; });
        game::PersistentLevelController::ESceneLoadType = game::ESceneLoadType::reload;
        game::AlphabetData::Alphabet[97] = {};
        kit::InputManagerExample::Tap = true;
        sdk::Services::Social().Start([] {}, [](bool) {});
        runtime.RunFor(0.5f);
        ASSERT_TRUE(sdk::Services::Social().IsStarted());
    }
    EXPECT_FALSE(game::Actions::OnTypeState.HasSubscribers());
    EXPECT_FALSE(frame::EventManager::OnWin.HasSubscribers());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Actions.OnTypeState still had 1 subscriber(s)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "EventManager.OnWin still had 1 subscriber(s)"));
    EXPECT_FALSE(frame::GameManager::instance.WasAssigned());
    EXPECT_EQ(game::PersistentLevelController::ESceneLoadType, game::ESceneLoadType::transition);
    EXPECT_TRUE(game::AlphabetData::Alphabet.empty());
    EXPECT_FALSE(kit::InputManagerExample::Tap);
    EXPECT_FALSE(sdk::Services::Social().IsStarted());
    game::Actions::OnTypeState.Raise();
    frame::EventManager::OnWin.Raise();
    EXPECT_EQ(calls, 0);
}

} // namespace
