// Levels with mechanics on the project's content, headless at fixed 1/60 s frames and not
// drawn: a level with a gate and the water, played by its solution from the scene load to the
// load of the next level, and the frames of a gate level while its copies fall.

#include "GameSession.h"
#include "app/AppRunner.h"
#include "app/ObjectLocator.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "game/level/LevelSystem.h"
#include "game/mechanics/WaterSpawner.h"
#include "game/typing/Letter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <exception>
#include <string>

namespace
{
using bench::GameSession;
using Clock = std::chrono::steady_clock;

// Game seconds after which a level counts as not cleared.
constexpr double LongestLevel = 40.0;

struct Play
{
    std::string Error;
    int MostLetters = 0;      // letters in the scene at once, copies included
    double SlowestFrame = 0;  // wall seconds, over the frames of the throw with copies in the scene
    double BusyFrames = 0;    // how many such frames
    double BusySeconds = 0;   // their wall time
    double GameWall = 0;      // wall seconds of the scene load and of every frame
    bool WaterFlowed = false; // the water spawner was running when the level changed
};

/// Plays level `level` by its solution from the scene load until level `next` is spawned,
/// timing every frame; `typed` is the number of letters the solution types.
Play PlayLevel(GameSession& session, int level, int next, int typed)
{
    Play play;
    const auto file = app::DefaultContentRoot() / "solutions" / ("level-" + std::to_string(level) + ".script");
    app::ScriptPlayer script(app::ParseScript(file), file.string(), app::ScreenPointOf,
                             [](const std::string& shot) { engine::RenderSystem::Current()->RequestScreenshot(shot); });
    const std::string nextLine = "Level " + std::to_string(next) + " spawned (transition)";
    Clock::time_point loadStart = Clock::now();
    session.LoadGame();
    play.GameWall = std::chrono::duration<double>(Clock::now() - loadStart).count();
    while (session.LinesContaining(nextLine) == 0 && engine::Time::UnscaledTimeExact() < LongestLevel)
    {
        if (!script.Step(engine::Time::UnscaledTimeExact(), play.Error))
        {
            return play;
        }
        Clock::time_point start = Clock::now();
        session.Frame();
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        play.GameWall += wall;
        // Looking at the scene is left out of the frame's time.
        const int letters = static_cast<int>(session.Runtime().FindObjectsOfType<game::Letter>().size());
        play.MostLetters = std::max(play.MostLetters, letters);
        const game::LevelSystem* levels = game::LevelSystem::Instance();
        // The frames of the throw: copies in the scene, no level change (and its scene load) yet.
        if (letters > typed && levels != nullptr && !levels->IsLevelChanging())
        {
            play.SlowestFrame = std::max(play.SlowestFrame, wall);
            play.BusyFrames += 1;
            play.BusySeconds += wall;
        }
        if (levels != nullptr && levels->IsLevelChanging() && !play.WaterFlowed)
        {
            for (const game::WaterSpawner* water : session.Runtime().FindObjectsOfType<game::WaterSpawner>())
            {
                play.WaterFlowed = play.WaterFlowed || water->IsFlowing();
            }
        }
    }
    if (session.LinesContaining(nextLine) != 1)
    {
        play.Error = "level " + std::to_string(level) + " was not cleared";
    }
    else if (!session.FirstError().empty())
    {
        play.Error = "the game logged an error: " + session.FirstError();
    }
    return play;
}

/// Resets the session to `level` and plays its one-letter solution to the next level's load;
/// what the game throws becomes the play's error.
Play PlayFromReset(GameSession& session, int level)
{
    session.Reset(level, false);
    try
    {
        return PlayLevel(session, level, level + 1, 1);
    }
    catch (const std::exception& e)
    {
        Play play;
        play.Error = std::string("the game threw: ") + e.what();
        return play;
    }
}

/// Level 22 (a word: its first letters through a 2x gate, the rest riding the water) from the scene load to
/// the load of level 23. The time is that of the load and the frames; the benchmark's own
/// look at the scene after each frame is left out.
void BM_GateAndWaterLevel(benchmark::State& state)
{
    constexpr int Level = 22;
    GameSession session;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state)
    {
        Play play = PlayFromReset(session, Level);
        const double wall = play.GameWall;
        state.SetIterationTime(wall);
        if (play.Error.empty() && (play.MostLetters < 3 || !play.WaterFlowed))
        {
            play.Error = "the gate did not multiply the letter or the water did not flow";
        }
        if (!play.Error.empty())
        {
            state.SkipWithError(play.Error.c_str());
            return;
        }
        gameSeconds += engine::Time::UnscaledTimeExact();
        wallSeconds += wall;
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_GateAndWaterLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Level 23 (one wide letter through a 4x gate): the slowest frame while the copies fall. The
/// time reported per iteration is that frame's.
void BM_GateBusiestFrame(benchmark::State& state)
{
    constexpr int Level = 23;
    GameSession session;
    double slowest = 0.0;
    double busyFrames = 0.0;
    double busySeconds = 0.0;
    int letters = 0;
    for (auto _ : state)
    {
        Play play = PlayFromReset(session, Level);
        if (play.Error.empty() && play.MostLetters < 5)
        {
            play.Error = "the gate did not make its four copies";
        }
        if (!play.Error.empty())
        {
            state.SkipWithError(play.Error.c_str());
            return;
        }
        state.SetIterationTime(play.SlowestFrame);
        slowest = std::max(slowest, play.SlowestFrame);
        busyFrames += play.BusyFrames;
        busySeconds += play.BusySeconds;
        letters = play.MostLetters;
    }
    state.counters["slowest_ms"] = slowest * 1e3;
    state.counters["mean_busy_ms"] = busyFrames > 0 ? busySeconds / busyFrames * 1e3 : 0.0;
    state.counters["letters"] = letters;
}
BENCHMARK(BM_GateBusiestFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
