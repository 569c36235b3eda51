// One tween update over 10,000 running tweens (goal: under 0.5 ms per frame).
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace
{

using namespace engine;

constexpr int TweenCount = 10000;

// Endless loops keep every tween running however long the benchmark runs.
using MakeTween = std::function<void(Transform&, int)>;

void RunTweenUpdate(benchmark::State& state, const MakeTween& make)
{
    Runtime runtime;
    for (int i = 0; i < TweenCount; ++i)
    {
        Transform& t = GameObject::Create("Tweened").GetTransform();
        t.SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        make(t, i);
    }
    // One frame sets the clocks' delta; every update below advances each tween by it.
    runtime.Frame(1.0f / 60.0f);
    TweenSystem& system = runtime.System<TweenSystem>();
    if (system.ActiveCount() != TweenCount)
    {
        state.SkipWithError("not every tween is running");
        return;
    }
    for (auto _ : state)
    {
        system.AfterRoutines();
    }
    state.counters["tweens"] = static_cast<double>(system.ActiveCount());
}

void BM_MoveYYoyo(benchmark::State& state)
{
    RunTweenUpdate(state, [](Transform& t, int) { Tweens::MoveY(t, 5, 1).SetLoops(-1, LoopType::Yoyo); });
}

// The kinds the game uses, mixed: axis moves, local moves, scale, rotation, punch, incremental drift.
void BM_MixedKinds(benchmark::State& state)
{
    RunTweenUpdate(
        state,
        [](Transform& t, int i)
        {
            switch (i % 6)
            {
                case 0:
                    Tweens::MoveY(t, 3, 1).SetLoops(-1, LoopType::Yoyo);
                    break;
                case 1:
                    Tweens::LocalMoveX(t, 2, 0.6f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
                    break;
                case 2:
                    Tweens::Scale(t, 0.5f, 0.25f).SetLoops(-1, LoopType::Restart);
                    break;
                case 3:
                    Tweens::Rotate(t, {0, 0, 270}, 1).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
                    break;
                case 4:
                    Tweens::PunchScale(t, {0.1f, 0.1f, 0.1f}, 1.2f, 1, 1).SetLoops(-1);
                    break;
                default:
                    Tweens::MoveX(t, 1, 1).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
                    break;
            }
        });
}

BENCHMARK(BM_MoveYYoyo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixedKinds)->Unit(benchmark::kMicrosecond);

} // namespace
