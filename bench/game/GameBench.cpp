// The whole game on the project's content, headless at fixed 1/60 s frames: level 0 played by
// its winning script from the scene load to the load of the next level, and a reload of the
// game scene. Each benchmark checks that the game did the work before it reports a figure.

#include "GameSession.h"
#include "app/AppRunner.h"
#include "app/ObjectLocator.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "game/level/LevelSystem.h"
#include "game/level/PersistentLevelController.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <exception>
#include <string>

namespace
{
using bench::GameSession;
using Clock = std::chrono::steady_clock;

const std::filesystem::path LevelZeroScript = app::DefaultContentRoot() / "solutions" / "level-0.script";
// The log line of the scene load that follows the clearing of level 0.
constexpr const char* NextLevelLine = "Level 1 spawned (transition)";
// Game seconds after which level 0 counts as not cleared; its script ends at 3.4 s.
constexpr double LongestLevel = 30.0;
// Frames run, untimed, after each reload: the new scene starts and runs as it would in play.
constexpr int FramesBetweenReloads = 10;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Plays the script from the scene load until the next level is spawned; the result is empty
/// on success, else what went wrong.
std::string PlayLevel(GameSession& session, app::ScriptPlayer& script)
{
    session.LoadGame();
    std::string error;
    while (session.LinesContaining(NextLevelLine) == 0 && engine::Time::UnscaledTimeExact() < LongestLevel)
    {
        if (!script.Step(engine::Time::UnscaledTimeExact(), error))
        {
            return error;
        }
        session.Frame();
    }
    return std::string();
}

/// Level 0 from the load of the game scene to the load of level 1. Arg 1 reads the content
/// files again for every run, as the first level of a process does; arg 0 keeps them loaded.
void BM_LevelZeroToNextLevel(benchmark::State& state)
{
    const bool freshContent = state.range(0) != 0;
    std::vector<app::ScriptCommand> commands;
    try
    {
        commands = app::ParseScript(LevelZeroScript);
    }
    catch (const app::ScriptError& e)
    {
        state.SkipWithError(e.what());
        return;
    }
    GameSession session;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double slowest = 0.0;
    for (auto _ : state)
    {
        session.Reset(0, freshContent);
        app::ScriptPlayer script(commands, LevelZeroScript.string(), app::ScreenPointOf,
                                 [](const std::string& file)
                                 { engine::RenderSystem::Current()->RequestScreenshot(file); });
        std::string error;
        Clock::time_point start = Clock::now();
        try
        {
            error = PlayLevel(session, script);
        }
        catch (const std::exception& e)
        {
            error = std::string("the game threw: ") + e.what();
        }
        const double wall = SecondsSince(start);
        state.SetIterationTime(wall);

        if (error.empty() && !session.FirstError().empty())
        {
            error = "the game logged an error: " + session.FirstError();
        }
        if (error.empty() && (session.LinesContaining(NextLevelLine) != 1 ||
                              engine::PreferenceStore::GetInt(game::LevelSystem::LEVEL_NUMBER) != 1))
        {
            error = "level 0 was not cleared into level 1 within " + std::to_string(static_cast<int>(LongestLevel)) +
                    " game seconds";
        }
        if (!error.empty())
        {
            state.SkipWithError(error.c_str());
            break;
        }
        gameSeconds += engine::Time::UnscaledTimeExact();
        wallSeconds += wall;
        slowest = std::max(slowest, wall);
    }
    if (wallSeconds > 0.0)
    {
        state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
        state.counters["x_realtime"] = gameSeconds / wallSeconds;
        state.counters["slowest_ms"] = slowest * 1e3;
    }
}
BENCHMARK(BM_LevelZeroToNextLevel)
    ->ArgName("fresh_content")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// A load of the game scene on a running game scene: the old scene unloaded, the new one built from
/// content and level 0 spawned. Arg 0 is the reload that restarts typing, arg 1 the
/// transition that presents a level.
void BM_GameSceneReload(benchmark::State& state)
{
    const bool transition = state.range(0) != 0;
    const auto loadType = transition ? game::ESceneLoadType::transition : game::ESceneLoadType::reload;
    const std::string spawnLine = std::string("Level 0 spawned (") + (transition ? "transition" : "reload") + ")";
    GameSession session;
    double slowest = 0.0;
    try
    {
        session.Reset(0, false);
        session.LoadGame();
        for (int i = 0; i < FramesBetweenReloads; ++i)
        {
            session.Frame();
        }
    }
    catch (const std::exception& e)
    {
        state.SkipWithError((std::string("the game threw: ") + e.what()).c_str());
        return;
    }
    for (auto _ : state)
    {
        game::PersistentLevelController::ESceneLoadType = loadType;
        session.ClearLog();
        std::string error;
        Clock::time_point start = Clock::now();
        try
        {
            session.LoadGame();
        }
        catch (const std::exception& e)
        {
            error = std::string("the game threw: ") + e.what();
        }
        const double wall = SecondsSince(start);
        state.SetIterationTime(wall);
        slowest = std::max(slowest, wall);

        const game::LevelSystem* levels = game::LevelSystem::Instance();
        if (error.empty() && !session.FirstError().empty())
        {
            error = "the game logged an error: " + session.FirstError();
        }
        if (error.empty() &&
            (session.LinesContaining(spawnLine) != 1 || levels == nullptr || levels->ObjectiveCount() == 0))
        {
            error = "the reload did not spawn level 0 with its targets standing";
        }
        try
        {
            for (int i = 0; error.empty() && i < FramesBetweenReloads; ++i)
            {
                session.Frame();
            }
        }
        catch (const std::exception& e)
        {
            error = std::string("the game threw: ") + e.what();
        }
        if (!error.empty())
        {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["slowest_ms"] = slowest * 1e3;
    state.counters["objects"] = static_cast<double>(session.Runtime().ActiveScene().AllGameObjects().size());
}
BENCHMARK(BM_GameSceneReload)->ArgName("transition")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
