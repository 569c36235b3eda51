// One drawn frame of a real level with 200 letters, off-screen at a window's size in real
// pixels: 540 x 960, and 1080 x 1920 (the same screen on a double-density display): the game scene on level 3 (sky,
// hills, shaded blocks, outlined letters, the figure, the keyboard open), 200 letters from the game's own templates, A
// to Z in turn, spread over the view at angles, all lit and outlined as in play. Only the drawing is timed. Filled in
// memory (drawing 0), or as triangles through SDL's software renderer (drawing 1, what a window hands its graphics
// card), or in a real window through its renderer and shown (drawing 2, the desktop's frames; skipped without a
// display), with the vertex and index bytes and the draw calls of a frame as counters.

#include "GameSession.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Pose2D.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace
{
using bench::GameSession;

constexpr int Letters = 200;
constexpr int Columns = 10;
constexpr int SettleFrames = 120;

void SpreadLetters()
{
    auto& content = engine::ContentDatabase::Main();
    std::vector<const engine::Template*> templates;
    for (char c = 'A'; c <= 'Z'; ++c)
    {
        templates.push_back(&content.LoadTemplate(std::string("letters/") + c + ".template.json"));
    }
    for (int i = 0; i < Letters; ++i)
    {
        engine::InstantiateOptions where;
        where.Position = {-4.5f + static_cast<float>(i % Columns), 7.0f - 0.75f * static_cast<float>(i / Columns), 0};
        where.Rotation = engine::Pose2D::RotationOf(0.3f * static_cast<float>(i % 7));
        engine::Instantiate(*templates[static_cast<std::size_t>(i) % templates.size()], where);
    }
}

void BM_LevelFrameWith200Letters(benchmark::State& state)
{
    GameSession session;
    session.Reset(3, false);
    session.LoadGame();
    for (int i = 0; i < SettleFrames; ++i)
    {
        session.Frame();
    }
    SpreadLetters();
    auto& render = session.Runtime().System<engine::RenderSystem>();
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    const bool window = state.range(2) == 2;
    const auto drawing = state.range(2) == 0 ? engine::WindowDrawing::InMemory : engine::WindowDrawing::Direct;
    std::string whyNot;
    if (window && !render.OpenWindow("draw_bench", width, height, whyNot, drawing))
    {
        state.SkipWithError(("no window: " + whyNot).c_str());
        return;
    }
    if (!window)
    {
        render.UseOffscreen(width, height, drawing);
    }
    render.TakeGeometryBytes();
    render.TakeDrawCalls();
    for (auto _ : state)
    {
        // A window's frame is drawn and shown by the system's own frame step.
        if (window)
        {
            render.Render();
        }
        else if (!render.DrawFrame())
        {
            state.SkipWithError("no off-screen target");
            break;
        }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["geometry_bytes"] = static_cast<double>(render.TakeGeometryBytes()) / frames;
    state.counters["draw_calls"] = static_cast<double>(render.TakeDrawCalls()) / frames;
}

} // namespace

BENCHMARK(BM_LevelFrameWith200Letters)
    ->ArgNames({"width", "height", "drawing"})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Args({540, 960, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
