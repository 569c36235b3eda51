// The letter-pile benchmark: the same scene stepped by raw Box2D and by the engine's physics
// layer, for N = 100, 400 and 1600, with sleeping off and on. Each run is a fresh (forked)
// process; each figure is the median of 3 runs. After the Google Benchmark report it prints
// one RESULT line per engine and scene, and the layer's overhead over raw Box2D.

#include "PileRunners.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace bench
{
namespace
{
// Registration follows this order, but the RESULT lines don't: they come out in the key order of
// the map in Runs().
constexpr PileEngine Engines[] = {PileEngine::Box2D, PileEngine::Typedrop, PileEngine::TypedropFlat};
constexpr int Sizes[] = {100, 400, 1600};
// Has to be one of Sizes, because PrintResults looks up this size among the finished runs and
// prints no OVERHEAD line when it finds none.
constexpr int OverheadSize = 400;

using RunKey = std::tuple<PileEngine, int, bool>;
// LetterPile appends one entry per repetition and PrintResults reads them once the benchmarks are
// over. The tuple key sorts by engine, then size, then sleeping off before on.
std::map<RunKey, std::vector<PileResult>>& Runs()
{
    static std::map<RunKey, std::vector<PileResult>> runs;
    return runs;
}

/// Runs one pile in a child process, so that no run inherits another's heap or caches.
PileResult RunInFreshProcess(PileEngine engine, int letterCount, bool sleep)
{
    int fds[2];
    if (pipe(fds) != 0)
    {
        throw std::runtime_error("pipe failed");
    }
    pid_t pid = fork();
    if (pid < 0)
    {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0)
    {
        // The child doesn't read from the pipe, so it drops that end and keeps the write end for
        // its single result.
        close(fds[0]);
        PileResult result = RunPile(engine, letterCount, sleep);
        // The result crosses the pipe as raw bytes, which works because PileResult holds just
        // numbers. A string, vector or pointer member would arrive as an address that means
        // nothing in the parent.
        bool written = write(fds[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        // _exit skips the exit handlers and the stdio flush, so report text the parent had
        // buffered before the fork isn't printed a second time by the child.
        _exit(written ? 0 : 1);
    }
    // While the parent held its own copy of the write end, read could not report end of file, and
    // a child that died early would leave the loop below waiting forever.
    close(fds[1]);
    PileResult result;
    auto* bytes = reinterpret_cast<char*>(&result);
    std::size_t got = 0;
    // A pipe may deliver fewer bytes than asked for, so the loop continues where the last read
    // stopped. End of file (0) and an error (-1) both end it with got short, which the check after
    // waitpid catches.
    while (got < sizeof result)
    {
        ssize_t n = read(fds[0], bytes + got, sizeof result - got);
        if (n <= 0)
        {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    // Waiting comes after reading and happens even when the result is short, so the child is
    // reaped before the function throws.
    waitpid(pid, &status, 0);
    if (got != sizeof result || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        throw std::runtime_error("the benchmark run in the child process failed");
    }
    return result;
}

void LetterPile(benchmark::State& state, PileEngine engine, int letterCount, bool sleep)
{
    for (auto _ : state)
    {
        PileResult result = RunInFreshProcess(engine, letterCount, sleep);
        // AllMs is a mean per step, so this rebuilds the time of the whole run in seconds: 0.5 ms
        // * 600 / 1000 = 0.3 s. The fork and the building of the scene stay out of the reported
        // time.
        state.SetIterationTime(result.AllMs * PileScene::Steps / 1000.0);
        state.counters["all_ms"] = result.AllMs;
        state.counters["settled_ms"] = result.SettledMs;
        state.counters["meanY"] = result.MeanY;
        state.counters["moving600"] = result.Moving600;
        Runs()[{engine, letterCount, sleep}].push_back(result);
    }
}

// Takes a copy, so sorting leaves the caller's order alone. {3, 1, 2} gives 2 and {1, 2, 3, 4}
// gives 2.5. The list must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Figure
{
    double AllMs;
    double SettledMs;
    PileResult Diagnostics; // of the run with the median "all" time
};

// The two medians are taken separately, so they may come from different runs. At least one run is
// required; PrintResults skips empty lists before calling.
Figure Summarise(const std::vector<PileResult>& runs)
{
    std::vector<double> all;
    std::vector<double> settled;
    for (const PileResult& r : runs)
    {
        all.push_back(r.AllMs);
        settled.push_back(r.SettledMs);
    }
    Figure figure{Median(all), Median(settled), runs.front()};
    std::vector<PileResult> byAll = runs;
    std::sort(byAll.begin(), byAll.end(), [](const PileResult& a, const PileResult& b) { return a.AllMs < b.AllMs; });
    // With three runs this is index 1, the run whose AllMs is the printed median, so the
    // diagnostics belong to one real run rather than a mix.
    figure.Diagnostics = byAll[byAll.size() / 2];
    return figure;
}

void PrintResults()
{
    std::map<RunKey, Figure> figures;
    for (const auto& [key, runs] : Runs())
    {
        if (runs.empty())
        {
            continue;
        }
        Figure f = Summarise(runs);
        figures.emplace(key, f);
        const auto& [engine, n, sleep] = key;
        const PileResult& d = f.Diagnostics;
        std::printf("RESULT engine=%s n=%d sleep=%d all_ms=%.3f settled_ms=%.3f scene_sum=%.3f meanY=%.2f "
                    "moving300=%d moving600=%d awake600=%d escaped=%d\n",
                    EngineName(engine), n, sleep ? 1 : 0, f.AllMs, f.SettledMs, d.SceneSum, d.MeanY, d.Moving300,
                    d.Moving600, d.Awake600, d.Escaped);
    }
    for (bool sleep : {false, true})
    {
        // A benchmark filter on the command line can leave out either side of the comparison, so
        // both lookups may miss and the pair is then skipped.
        auto raw = figures.find({PileEngine::Box2D, OverheadSize, sleep});
        for (PileEngine engine : {PileEngine::Typedrop, PileEngine::TypedropFlat})
        {
            auto ours = figures.find({engine, OverheadSize, sleep});
            if (raw == figures.end() || ours == figures.end())
            {
                continue;
            }
            // The ratio is turned into a signed percentage: 1.08 ms against 1.00 ms prints +8.0%.
            std::printf("OVERHEAD engine=%s n=%d sleep=%d all=%+.1f%% settled=%+.1f%% (goal <= +10%%)\n",
                        EngineName(engine), OverheadSize, sleep ? 1 : 0,
                        100.0 * (ours->second.AllMs / raw->second.AllMs - 1.0),
                        100.0 * (ours->second.SettledMs / raw->second.SettledMs - 1.0));
        }
    }
}
} // namespace
} // namespace bench

int main(int argc, char** argv)
{
    using namespace bench;
    for (int n : Sizes)
    {
        for (bool sleep : {false, true})
        {
            for (PileEngine engine : Engines)
            {
                std::string name = std::string("LetterPile/") + EngineName(engine) + "/n:" + std::to_string(n) +
                                   "/sleep:" + (sleep ? "1" : "0");
                // One iteration is already a full 600-step run in its own process, so the library
                // must not pick a count itself. The three repetitions supply the values for the
                // medians, and manual time makes it use the value from SetIterationTime.
                benchmark::RegisterBenchmark(name.c_str(), LetterPile, engine, n, sleep)
                    ->Iterations(1)
                    ->Repetitions(3)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Has to follow the run, since Runs() is filled while the benchmarks execute.
    PrintResults();
    return 0;
}
