// The level solver on level 1: every candidate of a draw of 1,000 words and the letter-and-space
// patterns played to its end, in parallel processes across the machine's processors, and in one
// process at a time (run it pinned to one processor for the rate of one). Reports candidate plays
// per second of wall time.

#include "app/Solver.h"

#include <benchmark/benchmark.h>
#include <exception>
#include <string>

namespace
{
/// state.range(0): plays at once; 0 for one per processor.
void BM_SolveLevelOne(benchmark::State& state)
{
    app::SolveOptions options;
    options.Level = 1;
    options.WordCount = 1000;
    options.Jobs = static_cast<int>(state.range(0));
    app::SolveReport report;
    for (auto _ : state)
    {
        try
        {
            report = app::Solve(options, nullptr);
        }
        catch (const std::exception& e)
        {
            state.SkipWithError((std::string("the solver threw: ") + e.what()).c_str());
            return;
        }
        state.SetIterationTime(report.Seconds);
        const app::LevelRating& rating = report.Levels.front();
        if (rating.Failures > 0 || rating.Wins == 0)
        {
            state.SkipWithError(rating.Failures > 0 ? rating.FirstFailure.c_str() : "no candidate won level 1");
            return;
        }
    }
    state.counters["plays"] = report.Plays;
    state.counters["jobs"] = report.Jobs;
    state.counters["plays_per_s"] = report.Plays / report.Seconds;
    state.counters["win_share"] = report.Levels.front().WinShare;
}
BENCHMARK(BM_SolveLevelOne)
    ->ArgName("jobs")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
} // namespace

BENCHMARK_MAIN();
