#include "RunFixture.h"
#include "app/AppRunner.h"
#include "app/ObjectLocator.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PreferenceStore.h"
#include "frame/EventManager.h"
#include "frame/SceneSystem.h"
#include "game/level/Actions.h"
#include "game/level/LevelSystem.h"
#include "game/level/PersistentLevelController.h"
#include "tests/support/DataFolder.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
const int LevelCount = apptest::CountLevels();
constexpr float Frame = 1.0f / 60.0f;
constexpr int GameScene = frame::SceneSystem::FirstGameScene;
/// Every level, then the first few again: after the last the game goes on at the second level.
const int Cycles = LevelCount + 6;

/// Subscribers of both static hubs together.
std::size_t HubSubscribers()
{
    using frame::EventManager;
    using game::Actions;
    std::size_t count = 0;
    for (std::size_t n :
         {Actions::OnKeyPressed.SubscriberCount(), Actions::SpawnLetter.SubscriberCount(),
          Actions::RemoveLetter.SubscriberCount(), Actions::TypeSpace.SubscriberCount(),
          Actions::OnGameState.SubscriberCount(), Actions::OnTypeState.SubscriberCount(),
          Actions::SetCursorPosition.SubscriberCount(), Actions::OnLevelEnd.SubscriberCount(),
          Actions::OnCloseKeyboard.SubscriberCount(), Actions::OnLevelChanging.SubscriberCount(),
          Actions::OnLevelChangingEnds.SubscriberCount(), Actions::OnSpaceBarPressed.SubscriberCount(),
          Actions::OnBeforeChangeSceneType.SubscriberCount(), EventManager::OnSceneStart.SubscriberCount(),
          EventManager::OnGameStart.SubscriberCount(), EventManager::OnWin.SubscriberCount(),
          EventManager::OnLose.SubscriberCount(), EventManager::OnSceneEnd.SubscriberCount()})
    {
        count += n;
    }
    return count;
}

/// What one scene load left standing.
struct Census
{
    std::size_t Objects = 0;
    std::size_t Subscribers = 0;
    bool operator==(const Census&) const = default;
};

void PrintTo(const Census& census, std::ostream* os)
{
    *os << census.Objects << " objects, " << census.Subscribers << " hub subscribers";
}

// Many level cycles in one process, as a long session plays them: each level's winning script,
// the tap that reloads it for typing, the win that loads the next. Every load of a level must
// leave the same objects and hub subscribers as the first load of that level of that kind did.
TEST(SoakTest, LevelCyclesLeaveObjectsAndSubscribersAsTheyWere)
{
    app::RegisterAllTypes();
    testing_support::DataFolder data;
    engine::LogCapture log;
    engine::Runtime runtime;
    engine::ContentDatabase content(apptest::ProjectContent());
    app::AttachContent(runtime, content);
    engine::PreferenceStore::SetInt(game::LevelSystem::LEVEL_NUMBER, 0);

    // Game scene loads, keyed by level and load kind (the tap's reload, the win's transition).
    std::map<std::pair<int, int>, Census> first;
    int loads = 0;
    engine::Trace::SetWriter(
        [&](const std::string& line)
        {
            const auto entry = nlohmann::json::parse(line);
            if (entry["kind"] != "scene" || entry["op"] != "loaded" || entry["index"] != GameScene)
            {
                return;
            }
            ++loads;
            const int level = engine::PreferenceStore::GetInt(game::LevelSystem::LEVEL_NUMBER, 0);
            const int kind = static_cast<int>(game::PersistentLevelController::ESceneLoadType);
            const Census now{engine::Object::LiveCount(), HubSubscribers()};
            auto [known, fresh] = first.emplace(std::make_pair(level, kind), now);
            EXPECT_TRUE(fresh || known->second == now)
                << "load " << loads << " of level " << level << " (kind " << kind
                << "): " << ::testing::PrintToString(now) << ", the first such load left "
                << ::testing::PrintToString(known->second);
        });
    runtime.LoadSceneNow(GameScene);

    for (int cycle = 0, level = 0; cycle < Cycles && !::testing::Test::HasFailure(); ++cycle)
    {
        auto commands =
            app::ParseScript(apptest::ProjectContent() / "solutions" / ("level-" + std::to_string(level) + ".script"));
        const double start = engine::Time::UnscaledTimeExact();
        for (auto& command : commands)
        {
            command.At += start;
        }
        app::ScriptPlayer player(commands, "level-" + std::to_string(level) + ".script", app::ScreenPointOf, {});
        const int next = level + 1 < LevelCount ? level + 1 : 1;
        const int loadsBefore = loads;
        std::string error;
        // Until the next level has been loaded, within a minute of game time.
        while (!(loads >= loadsBefore + 2 &&
                 engine::PreferenceStore::GetInt(game::LevelSystem::LEVEL_NUMBER, 0) == next &&
                 game::PersistentLevelController::ESceneLoadType == game::ESceneLoadType::transition))
        {
            ASSERT_TRUE(player.Step(engine::Time::UnscaledTimeExact(), error)) << error;
            runtime.Frame(Frame);
            ASSERT_LT(engine::Time::UnscaledTimeExact() - start, 60.0) << "level " << level << " was not cleared";
        }
        level = next;
    }
    engine::Trace::SetWriter(nullptr);
    EXPECT_EQ(loads, 1 + 2 * Cycles) << "the first load, then a reload for typing and a win per cycle";
}
} // namespace
