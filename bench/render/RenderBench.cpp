// One headless frame of a portrait scene drawn off-screen: 200 world sprites of mixed shapes,
// 20 text labels and 40 buttons (rounded image and caption) on a 540 x 960 surface.

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{
using namespace engine;

constexpr int Sprites = 200;
constexpr int Labels = 20;
constexpr int Buttons = 40;

// CreateWith gives the object a RectTransform as its transform, which is what makes the unchecked
// cast valid; an object from plain Create would not do.
RectTransform& AddRect(const std::string& name, Transform& parent, Vector2 position, Vector2 size)
{
    auto& rect = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

void BuildScene(Scene&)
{
    // A fixed seed gives both benchmarks the same scene. The values are drawn in sequence, so an
    // extra Random call in the loop would change the sprites that follow.
    Random::Seed(7);
    auto& eye = GameObject::Create("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    // The width matches the sprites' x range of -10 to 10. At 540 x 960, 20 units across make
    // about 35.6 units in height, so y from -17 to 17 fits as well.
    eye.AddComponent<Camera>().SetWorldWidth(20);

    const ShapeKind shapes[] = {ShapeKind::Rectangle, ShapeKind::RoundedRectangle, ShapeKind::Circle,
                                ShapeKind::ConvexPolygon};
    for (int i = 0; i < Sprites; ++i)
    {
        auto& go = GameObject::Create("Sprite" + std::to_string(i));
        go.GetTransform().SetPosition({Random::Range(-10.0f, 10.0f), Random::Range(-17.0f, 17.0f), 0});
        go.GetTransform().SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
        auto& sprite = go.AddComponent<SpriteRenderer>();
        // The shapes repeat every 4 sprites and the sorting orders every 3, so within 12 sprites
        // each shape has met each order once, and neighbours in the drawing order are mixed.
        sprite.SetShape(shapes[i % 4]);
        // Set on every sprite for simplicity of the loop, though just one shape in four is the
        // polygon these corners describe.
        sprite.SetPoints({{-0.6f, -0.5f}, {0.6f, -0.5f}, {0.8f, 0.3f}, {0, 0.7f}, {-0.8f, 0.3f}});
        sprite.SetSize({Random::Range(0.8f, 1.6f), Random::Range(0.8f, 1.6f)});
        sprite.SetColor({Random::Value(), Random::Value(), Random::Value(), 1});
        sprite.SetSortingOrder(i % 3);
    }

    auto& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject.AddComponent<Canvas>();
    Transform& canvas = canvasObject.GetTransform();
    for (int i = 0; i < Labels; ++i)
    {
        // Two columns of ten rows: label 0 is at (-130, 440) and label 19 at (130, 80), above the
        // buttons.
        auto& label =
            AddRect("Label" + std::to_string(i), canvas,
                    {-130.0f + 260.0f * static_cast<float>(i % 2), 440.0f - 40.0f * static_cast<float>(i / 2)},
                    {250, 36})
                .GetGameObject()
                .AddComponent<Text>();
        label.SetText("Label number " + std::to_string(i));
        label.SetFontSize(22);
    }
    for (int i = 0; i < Buttons; ++i)
    {
        // Ten columns in four rows, 54 apart with keys 50 wide, so a row spans the 540-wide
        // surface with gaps of 4. Key 0 is at (-243, -220) and key 39 at (243, -400).
        auto& rect = AddRect(
            "Key" + std::to_string(i), canvas,
            {-243.0f + 54.0f * static_cast<float>(i % 10), -220.0f - 60.0f * static_cast<float>(i / 10)}, {50, 54});
        auto& image = rect.GetGameObject().AddComponent<Image>();
        image.SetShape(ShapeKind::RoundedRectangle);
        image.SetColor({0.9f, 0.9f, 0.95f, 1});
        rect.GetGameObject().AddComponent<Button>();
        // The caption is a child of the key with the same size, so it moves with the key and
        // covers it exactly.
        auto& caption = AddRect("Caption", rect, {0, 0}, {50, 54}).GetGameObject().AddComponent<Text>();
        // Letters run out after 26 keys, so later ones get a mark that keeps the captions
        // distinct: key 25 is "z", key 26 is "a'" and key 39 is "n'".
        caption.SetText(std::string(1, static_cast<char>('a' + i % 26)) + (i >= 26 ? "'" : ""));
        caption.SetFontSize(28);
        caption.SetColor({0.1f, 0.1f, 0.1f, 1});
    }
}

// Gives each benchmark function its own runtime with the scene loaded, so setup stays outside the
// timed loops.
struct BenchScene
{
    Runtime RuntimeLoop;
    BenchScene()
    {
        RuntimeLoop.SetBuildList({{"Bench", BuildScene}});
        // Index 0 is the single entry of the build list set just above, so the list has to be set
        // first.
        RuntimeLoop.LoadSceneNow(0);
        RuntimeLoop.System<RenderSystem>().UseOffscreen(540, 960);
    }
};

// The whole frame (update, systems, drawing) with a drawing requested, as a screenshot frame
// would be without writing the PNG.
void BM_OffscreenFrame(benchmark::State& state)
{
    BenchScene scene;
    auto& render = scene.RuntimeLoop.System<RenderSystem>();
    render.RequestDraw();
    scene.RuntimeLoop.Frame(); // warm the text cache
    for (auto _ : state)
    {
        // Asked for again before each frame; the benchmark below runs the same frames without the
        // request and draws nothing.
        render.RequestDraw();
        scene.RuntimeLoop.Frame();
    }
    // Taken from the render system rather than counted in the loop, so the report shows whether
    // frames were really drawn. The warm-up frame asked for a drawing too.
    state.counters["drawn"] = static_cast<double>(render.FramesDrawn());
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

// The same scene in a headless frame that draws nothing: the cost rendering adds is zero.
void BM_HeadlessFrameWithoutDrawing(benchmark::State& state)
{
    BenchScene scene;
    for (auto _ : state)
    {
        scene.RuntimeLoop.Frame();
    }
    state.counters["drawn"] = static_cast<double>(scene.RuntimeLoop.System<RenderSystem>().FramesDrawn());
}
BENCHMARK(BM_HeadlessFrameWithoutDrawing)->Unit(benchmark::kMillisecond);

} // namespace
