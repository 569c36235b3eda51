// Start-up of the app headless, without drawing: from the process start (or, in process, from a
// fresh runtime) through the logo scene's 1 s and the loading scene's 0.5 s to the first frame of
// the game scene. Headless frames do not wait for the clock, so the wall time measured is the
// work of start-up alone; the goal is under 150 ms beyond the 1.5 s of scripted waits.

#include "GameSession.h"
#include "app/ScratchFolder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "frame/SceneSystem.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

// Game seconds a run lasts: the game scene arrives at about 1.57 s and has run its first frames.
constexpr const char* RunSeconds = "1.6";
constexpr double LongestStartUp = 5.0;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The typedrop executable, run as a player's platform would start it, with a fresh data folder.
void BM_ProcessStartToGameScene(benchmark::State& state)
{
    const app::ScratchFolder scratch("typedrop-startup-bench");
    const std::filesystem::path data = scratch / "data";
    for (auto _ : state)
    {
        std::filesystem::remove_all(data);
        std::vector<std::string> args = {TYPEDROP_EXE,  "--headless", "--data-dir",
                                         data.string(), "--seconds",  RunSeconds};
        std::vector<char*> argv;
        for (auto& arg : args)
        {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        auto start = Clock::now();
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, TYPEDROP_EXE, nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("typedrop did not run to its end");
            break;
        }
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_ProcessStartToGameScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

/// The same start-up inside one process: a fresh runtime on freshly read content, the logo scene
/// loaded, frames until the game scene has run its first frame.
void BM_RuntimeStartToGameScene(benchmark::State& state)
{
    bench::GameSession session;
    for (auto _ : state)
    {
        session.End(); // the last iteration's game goes before the clock starts
        auto start = Clock::now();
        session.Reset(0, true);
        session.Runtime().LoadSceneNow(0);
        int gameFrames = 0;
        while (gameFrames < 1 && engine::Time::UnscaledTimeExact() < LongestStartUp)
        {
            session.Frame();
            gameFrames += session.Runtime().ActiveScene().BuildIndex() == frame::SceneSystem::FirstGameScene;
        }
        state.SetIterationTime(SecondsSince(start));
        if (gameFrames == 0)
        {
            state.SkipWithError("the game scene was not reached");
            break;
        }
        state.counters["game_seconds"] = engine::Time::GameTimeExact();
    }
}
BENCHMARK(BM_RuntimeStartToGameScene)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
