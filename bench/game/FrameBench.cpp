// The whole game frame at N = 100, 400 and 1,600 letters: the real game scene (level 0, typing
// open, keyboard and level content running), a pile of letters from the game's own templates,
// A to Z in turn, dropped into the letter-pile container beside the level, and off-screen
// drawing in every frame. After the go key the game runs 600 frames of 1/60 s, each timed
// whole; after each frame raw Box2D steps a copy of the same bodies, taken at the first frame,
// once, so that both are timed under the same load of the machine. Each benchmark prints one RESULT line with the mean,
// 95th and 99th percentile and worst frame beside raw Box2D's mean step.

#include "Box2DCopy.h"
#include "GameSession.h"
#include "bench/physics2d/PileRunners.h"
#include "bench/physics2d/PileScene.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Pose2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "game/level/Actions.h"
#include "game/level/PersistentLevelController.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <numeric>
#include <string>
#include <vector>

namespace
{
using bench::GameSession;
using bench::PileBox;
using bench::PileScene;
using Clock = std::chrono::steady_clock;

constexpr int Frames = 600;
// Frames after the load, before the letters come: the level settles and the keyboard opens.
constexpr int SettleFrames = 120;
// The game's letters are 1.25 high against the benchmark page's 2.0; at this scale of the page's
// scene (2 units between letters) no two letters overlap at the start, whatever their turn.
constexpr float PileScale = 0.8f;
// The letters' origin is at the foot of the glyph; the pile's grid places their centres.
constexpr float LetterHalfHeight = 0.625f;
// Where the pile's container stands: its left wall just right of level 0's figure, its floor
// on the level's ground, so the pile fills the right part of the view and never reaches the
// figure (which would end the level).
constexpr float PileLeft = 0.0f;
constexpr float PileFloor = -2.5f;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The value below which the given share of the sorted samples lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share)
{
    auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double Mean(const std::vector<double>& samples)
{
    return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

PileBox Placed(PileBox box, float innerWidth)
{
    return {PileLeft + innerWidth / 2 + box.X * PileScale, PileFloor + box.Y * PileScale, box.Width * PileScale,
            box.Height * PileScale, box.Angle};
}

/// The container of the letter pile: one static body with the page's nine boxes.
void BuildContainer(const PileScene& scene)
{
    engine::GameObject& container = engine::GameObject::Create("Pile");
    container.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
    for (const PileBox& box : scene.Statics)
    {
        bench::AddPileBox(container, Placed(box, scene.InnerWidth * PileScale), true, 0.0f);
    }
}

/// The letters A to Z in turn on the page's grid, hanging unsimulated as typed letters do.
void SpawnLetters(const PileScene& scene)
{
    auto& content = engine::ContentDatabase::Main();
    std::vector<const engine::Template*> templates;
    for (char c = 'A'; c <= 'Z'; ++c)
    {
        templates.push_back(&content.LoadTemplate(std::string("letters/") + c + ".template.json"));
    }
    const float innerWidth = scene.InnerWidth * PileScale;
    for (std::size_t i = 0; i < scene.Letters.size(); ++i)
    {
        const bench::LetterStart& start = scene.Letters[i];
        PileBox centre = Placed({start.X, start.Y, 0, 0, 0}, innerWidth);
        // The origin sits half a letter below the centre, along the letter's own up.
        engine::Vector3 origin{centre.X + std::sin(start.Angle) * LetterHalfHeight,
                               centre.Y - std::cos(start.Angle) * LetterHalfHeight, 0.0f};
        engine::InstantiateOptions where;
        where.Position = origin;
        where.Rotation = engine::Pose2D::RotationOf(start.Angle);
        engine::Instantiate(*templates[i % templates.size()], where);
    }
}

struct FrameFigures
{
    double MeanMs = 0, P95Ms = 0, P99Ms = 0, WorstMs = 0;
    double Box2DMs = 0, Box2DP99Ms = 0;
    int Bodies = 0;
    int RenderersDrawn = 0; // in the last frame, the others being off the target
};

/// Plays the pile in the game; an empty error means every frame ran as the game would run it.
FrameFigures PlayPile(GameSession& session, int letterCount, std::string& error)
{
    session.Reset(0, false);
    game::PersistentLevelController::ESceneLoadType = game::ESceneLoadType::reload;
    auto& render = session.Runtime().System<engine::RenderSystem>();
    render.UseOffscreen(engine::InputSystem::DefaultScreenWidth, engine::InputSystem::DefaultScreenHeight);
    session.LoadGame();
    for (int i = 0; i < SettleFrames; ++i)
    {
        session.Frame();
    }
    PileScene scene = PileScene::Make(letterCount);
    BuildContainer(scene);
    SpawnLetters(scene);
    game::Actions::OnGameState.Raise();
    session.Frame();
    const auto& world = session.Runtime().System<engine::Physics2DWorld>();
    std::unique_ptr<b2World> raw = bench::CopyWorld(world.NativeWorld());

    // A game frame and a raw step in turn, so that both see the same state of the shared machine.
    std::vector<double> frames;
    std::vector<double> steps;
    frames.reserve(Frames);
    steps.reserve(Frames);
    const int drawnBefore = render.FramesDrawn();
    for (int i = 0; i < Frames; ++i)
    {
        render.RequestDraw();
        Clock::time_point start = Clock::now();
        session.Frame();
        frames.push_back(MsSince(start));
        start = Clock::now();
        raw->Step(engine::Time::FixedDeltaTime, 8, 3);
        steps.push_back(MsSince(start));
    }
    const int drawn = render.FramesDrawn() - drawnBefore;

    if (!session.FirstError().empty())
    {
        error = "the game logged an error: " + session.FirstError();
    }
    else if (session.LinesContaining("spawned") != 1)
    {
        error = "the level changed or restarted during the pile";
    }
    else if (drawn < Frames)
    {
        error = "only " + std::to_string(drawn) + " of " + std::to_string(Frames) + " frames were drawn";
    }
    FrameFigures figures;
    figures.Bodies = raw->GetBodyCount();
    figures.RenderersDrawn = render.RenderersDrawn();
    figures.MeanMs = Mean(frames);
    figures.Box2DMs = Mean(steps);
    std::sort(frames.begin(), frames.end());
    figures.P95Ms = Percentile(frames, 0.95);
    figures.P99Ms = Percentile(frames, 0.99);
    figures.WorstMs = frames.back();
    std::sort(steps.begin(), steps.end());
    figures.Box2DP99Ms = Percentile(steps, 0.99);
    return figures;
}

void BM_WholeFrame(benchmark::State& state)
{
    const int letterCount = static_cast<int>(state.range(0));
    GameSession session;
    FrameFigures figures;
    for (auto _ : state)
    {
        std::string error;
        try
        {
            figures = PlayPile(session, letterCount, error);
        }
        catch (const std::exception& e)
        {
            error = std::string("the game threw: ") + e.what();
        }
        if (!error.empty())
        {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(figures.MeanMs * Frames / 1e3);
    }
    state.counters["mean_ms"] = figures.MeanMs;
    state.counters["p95_ms"] = figures.P95Ms;
    state.counters["p99_ms"] = figures.P99Ms;
    state.counters["worst_ms"] = figures.WorstMs;
    state.counters["box2d_ms"] = figures.Box2DMs;
    state.counters["box2d_p99_ms"] = figures.Box2DP99Ms;
    state.counters["x_box2d"] = figures.MeanMs / figures.Box2DMs;
    state.counters["renderers_drawn"] = figures.RenderersDrawn;
    std::printf("RESULT frame n=%d bodies=%d drawn=%d mean_ms=%.3f p95_ms=%.3f p99_ms=%.3f worst_ms=%.3f box2d_ms=%.3f "
                "box2d_p99_ms=%.3f x_box2d=%.2f\n",
                letterCount, figures.Bodies, figures.RenderersDrawn, figures.MeanMs, figures.P95Ms, figures.P99Ms,
                figures.WorstMs, figures.Box2DMs, figures.Box2DP99Ms, figures.MeanMs / figures.Box2DMs);
}
BENCHMARK(BM_WholeFrame)
    ->ArgName("letters")
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
