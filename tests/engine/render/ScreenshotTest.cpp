/*
 * Renders a small fixed scene with an overlay through the engine's render system and compares
 * single pixels of the result with known colours. A test picks a target (offscreen surface,
 * window, or none), requests a screenshot, runs one frame and then loads the PNG which that frame
 * wrote. The request has to come before the frame, because the file is written while the frame
 * runs. The same table of expected pixels serves the normal size and, with doubled coordinates,
 * the double-density size. Other tests cover when frames are drawn, failed writes, window resizing
 * and sprites made from image files.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
using namespace engine;
using engine::testing::Rgb;

// Equals the camera's background colour set in BuildScene. InkOf also takes it as the zero point
// of coverage, so the two must change together.
constexpr Rgb Background{26, 51, 77};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Magenta{255, 0, 255};

// Draws a caption and a gradient over the world, as the UI would.
class OverlayLayer : public ScreenLayer
{
public:
    void DrawScreen(Painter& painter) override
    {
        // The box spans x 20 to 420 and y 860 to 940, the same area the caption checks scan.
        // Moving it means changing those areas, and their doubled forms, as well.
        painter.DrawText("Typedrop", {40, false, TextAnchor::MiddleLeft}, {20, 860, 400, 80}, Affine2D{},
                         Color::White());
        // Colours pair with corners by index: both corners at x = 20 are red and both at x = 220
        // are blue, so the colour changes only from left to right.
        Vector2 quad[] = {{20, 20}, {220, 20}, {220, 80}, {20, 80}};
        Color colors[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}};
        painter.FillPolygon(quad, colors);
        painter.FillRoundedRect({300, 20, 200, 60}, 20, {1, 1, 0, 1});
        // Half-transparent cyan over the background gives the blend in SceneCases: 26 / 2 = 13,
        // (51 + 255) / 2 = 153, (77 + 255) / 2 = 166.
        painter.FillCircle({500, 900}, 30, {0, 1, 1, 0.5f});
    }
};

// Makes a 2 x 2 unit sprite, 108 pixels on each side in this view. The returned reference lets a
// test go on to disable it, reshape it or give it an image.
SpriteRenderer& AddSprite(const char* name, Vector3 position, Color color, int order = 0)
{
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    auto& sprite = go.AddComponent<SpriteRenderer>();
    sprite.SetSize({2, 2});
    sprite.SetColor(color);
    sprite.SetSortingOrder(order);
    return sprite;
}

// A 540 x 960 view 10 units wide (54 pixels per unit) centred on the origin.
void BuildScene(Scene&)
{
    auto& cam = GameObject::Create("Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<Camera>();
    // 540 pixels / 10 units = 54 pixels per unit. A world point lands on x = 270 + 54 * wx and y =
    // 480 + 54 * wy, so the red sprite at (-2, 3) is centred on (162, 642).
    camera.SetWorldWidth(10);
    camera.SetBackgroundColor({26 / 255.0f, 51 / 255.0f, 77 / 255.0f, 1});

    // Enabled before the red one but drawn over it: the sorting order wins.
    AddSprite("Blue", {-1, 3, 0}, {0, 0, 1, 1}, 1);
    // Red covers x 108 to 216 and blue 162 to 270. The case at 130 therefore sees red alone, 190
    // the overlap and 250 blue alone.
    AddSprite("Red", {-2, 3, 0}, {1, 0, 0, 1});
    // Yellow in exactly the red sprite's place: if the negative order were ignored, it could show
    // through at the red pixel.
    AddSprite("Behind", {-2, 3, 0}, {1, 1, 0, 1}, -1);
    // Would cover the pixel (270, 318) if it were drawn; the table expects background there.
    AddSprite("Hidden", {0, -3, 0}, {1, 1, 0, 1}).SetEnabled(false);

    auto& diamond = AddSprite("Diamond", {2, 3, 0}, {0, 1, 0, 1});
    diamond.SetShape(ShapeKind::ConvexPolygon);
    diamond.SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    // Turned by 45 degrees, the square's corners reach 1.414 units, or 76 pixels, from the centre
    // at x = 378. The pixel at 448 is then inside, though the unturned square would end at 432.
    diamond.GetTransform().SetEulerAngles({0, 0, 45});

    auto& disc = GameObject::Create("Disc");
    disc.GetTransform().SetPosition({0, -6, 0});
    auto& mesh = disc.AddComponent<MeshRenderer>();
    mesh.SetShape(ShapeKind::Circle);
    // A diameter of 2 units is a radius of 54 pixels around (270, 156). The case at (318, 204) is
    // 48 off on both axes, 68 in distance, so it is inside the bounding box but outside the
    // circle.
    mesh.SetSize({2, 2});
    mesh.GetMaterial().Color = {1, 0, 1, 1};
}

// Gives each test a fresh runtime with the scene loaded, the overlay added and a scratch folder
// for pictures. No target is chosen here, so each test sets its own or relies on the default.
class ScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The build list comes first, because the load below refers to the scene by its index in
        // it.
        _runtime.SetBuildList({{"Shot", BuildScene}});
        _runtime.LoadSceneNow(0);
        Render().AddScreenLayer(_overlay);
    }

    RenderSystem& Render() { return _runtime.System<RenderSystem>(); }
    std::string Path(const char* name) const { return (_dir / name).string(); }

    // Declared first and so destroyed last: the folder outlives the runtime that writes into it.
    testing_support::ScratchFolder _dir;
    Runtime _runtime;
    OverlayLayer _overlay;
};

// One probe: a pixel in 540 x 960 screen units, with y growing in the same direction as world y,
// and the colour expected there.
struct PixelCase
{
    const char* what;
    int x;
    int y;
    Rgb expected;
};

// What the scene and the overlay show at known screen pixels.
const PixelCase SceneCases[] = {
    {"red sprite alone", 130, 642, Red},
    {"blue over red by sorting order", 190, 642, Blue},
    {"blue sprite alone", 250, 642, Blue},
    {"outside the sprites", 290, 642, Background},
    {"diamond centre", 378, 642, Green},
    {"diamond tip, outside an unrotated square", 448, 642, Green},
    {"square corner, outside the rotated diamond", 427, 691, Background},
    {"disabled sprite", 270, 318, Background},
    {"mesh circle centre", 270, 156, Magenta},
    {"mesh circle bounding-box corner", 318, 204, Background},
    {"gradient red end", 20, 50, Red},
    {"gradient blue end", 219, 50, Blue},
    {"rounded rectangle", 400, 50, {255, 255, 0}},
    {"rounded rectangle's cut corner", 302, 22, Background},
    {"half-transparent circle over the background", 500, 900, {13, 153, 166}},
    {"outside the circle", 530, 930, Background},
};

// The scene's known pixels in a picture drawn at twice the size.
void ExpectSceneAtTwiceTheSize(const SDL_Surface& picture)
{
    for (const auto& c : SceneCases)
    {
        // At scale 2 the screen point (130, 642) is the picture's pixel (260, 1284), so one table
        // serves both sizes.
        Rgb at = engine::testing::PixelAt(picture, c.x * 2, c.y * 2);
        EXPECT_TRUE(at.Near(c.expected, 2)) << c.what << ": " << at;
    }
}

TEST_F(ScreenshotTest, PngHasTheSceneColoursAtKnownPixels)
{
    Render().UseOffscreen(540, 960);
    Render().RequestScreenshot(Path("scene.png"));
    _runtime.Frame();
    auto png = engine::testing::LoadPng(Path("scene.png"));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    ASSERT_EQ(png->w, 540);
    ASSERT_EQ(png->h, 960);
    // Read after the same frame, so the file and the surface must hold the same picture; the loop
    // below compares them with no tolerance.
    auto surface = engine::testing::ToArgb(Render().OffscreenSurface());

    for (const auto& c : SceneCases)
    {
        Rgb fromPng = engine::testing::PixelAt(*png, c.x, c.y);
        EXPECT_TRUE(fromPng.Near(c.expected, 2)) << c.what << ": " << fromPng << " at " << c.x << "," << c.y;
        EXPECT_TRUE(engine::testing::PixelAt(*surface, c.x, c.y).Near(fromPng, 0)) << c.what;
    }
    // x = 120 is midway between the red end at 20 and the blue end at 220, so both channels should
    // be near 127. The bound of 60 only proves that the colours mix.
    Rgb middle = engine::testing::PixelAt(*png, 120, 50);
    EXPECT_GT(middle.r, 60);
    EXPECT_GT(middle.b, 60);
    // The area holds 400 x 80 = 32000 pixels; over 200 of them must stand out from the background
    // for the caption to count as drawn.
    EXPECT_GT(engine::testing::CountDiffering(*png, 20, 860, 420, 940, Background, 10), 200) << "the caption is blank";
}

// How soft a white caption's edges are: of the pixels it touches, the share only partly
// covered. A picture scaled up keeps that share (or raises it); one drawn at a finer pixel
// size has thinner edges for the same letters, so a smaller share.
struct Ink
{
    int Touched = 0;
    int Partial = 0;
};

// Counts over the half-open area [x0, x1) x [y0, y1). It holds only for white text on Background,
// because coverage is worked out from the red channel alone.
Ink InkOf(const SDL_Surface& png, int x0, int y0, int x1, int y1)
{
    Ink ink;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            // Maps red 26 to 0 and red 255 to 1; a half-covered edge pixel has red of about 140
            // and gives 0.5.
            float cover = static_cast<float>(engine::testing::PixelAt(png, x, y).r - Background.r) /
                          static_cast<float>(255 - Background.r);
            // Coverage up to 0.1 counts as untouched, which keeps small colour deviations of the
            // background out of both counts.
            ink.Touched += cover > 0.1f ? 1 : 0;
            ink.Partial += cover > 0.1f && cover < 0.9f ? 1 : 0;
        }
    }
    return ink;
}

TEST_F(ScreenshotTest, DoubleDensityTargetDrawsTheSameScreenWithTwiceTheDetail)
{
    Render().UseOffscreen(540, 960);
    Render().RequestScreenshot(Path("single.png"));
    _runtime.Frame();
    // Switches the target of a runtime that has already drawn at the smaller size, so the second
    // picture also proves that a change of size takes effect.
    Render().UseOffscreen(1080, 1920);
    EXPECT_EQ(Render().Fit().Scale, 2.0f);
    EXPECT_EQ(Input::ScreenWidth(), 540) << "the game lays out on the same screen";
    EXPECT_EQ(Input::ScreenHeight(), 960);
    Render().RequestScreenshot(Path("double.png"));
    _runtime.Frame();
    auto single = engine::testing::LoadPng(Path("single.png"));
    auto twice = engine::testing::LoadPng(Path("double.png"));
    ASSERT_NE(single, nullptr);
    ASSERT_NE(twice, nullptr);
    ASSERT_EQ(twice->w, 1080);
    ASSERT_EQ(twice->h, 1920);
    ExpectSceneAtTwiceTheSize(*twice);
    // The same caption area as the next line with every coordinate doubled, so both counts cover
    // the same letters.
    Ink fine = InkOf(*twice, 40, 1720, 840, 1880);
    Ink coarse = InkOf(*single, 20, 860, 420, 940);
    // Stops the test on a blank caption, which also keeps the division by coarse.Touched below
    // from dividing by zero.
    ASSERT_GT(coarse.Touched, 200) << "the caption is blank";
    // The same letters, four times the pixels.
    EXPECT_GT(fine.Touched, coarse.Touched * 3);
    EXPECT_LT(fine.Touched, coarse.Touched * 5);
    float fineShare = static_cast<float>(fine.Partial) / static_cast<float>(fine.Touched);
    float coarseShare = static_cast<float>(coarse.Partial) / static_cast<float>(coarse.Touched);
    // At twice the size a letter's outline grows about twofold and its area fourfold, so the soft
    // share should fall to roughly half. The factor 0.75 leaves room for thin strokes.
    EXPECT_LT(fineShare, coarseShare * 0.75f) << "the double-density caption is no sharper than the single one";
}

TEST_F(ScreenshotTest, OffscreenFramesAreDrawnOnlyWhenAsked)
{
    Render().UseOffscreen(540, 960);
    _runtime.Frame();
    _runtime.Frame();
    EXPECT_EQ(Render().FramesDrawn(), 0);
    // One request pays for one frame: the count goes to 1 in the next frame and stays there in the
    // one after.
    Render().RequestDraw();
    _runtime.Frame();
    EXPECT_EQ(Render().FramesDrawn(), 1);
    _runtime.Frame();
    EXPECT_EQ(Render().FramesDrawn(), 1);
}

// With neither an offscreen target nor a window, the request alone makes the frame draw, at 540 x
// 960.
TEST_F(ScreenshotTest, ScreenshotWithoutTargetDrawsOffscreenAtTheScreenSize)
{
    bool reported = false;
    Render().RequestScreenshot(Path("auto.png"),
                               [&](const std::string&, bool written)
                               {
                                   reported = true;
                                   EXPECT_TRUE(written);
                               });
    _runtime.Frame();
    // The callback has to run within Frame(), since the flag is checked straight after it.
    EXPECT_TRUE(reported);
    auto png = engine::testing::LoadPng(Path("auto.png"));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    EXPECT_TRUE(engine::testing::PixelAt(*png, 130, 642).Near(Red, 2));
}

TEST_F(ScreenshotTest, UnwritableScreenshotIsReportedAsFailed)
{
    LogCapture log;
    Render().UseOffscreen(540, 960);
    // Starts as true, so the check below passes only if the callback really ran and passed false.
    bool written = true;
    // Nothing creates this subfolder, so the file cannot be written.
    Render().RequestScreenshot(Path("missing-folder/shot.png"), [&](const std::string&, bool ok) { written = ok; });
    _runtime.Frame();
    EXPECT_FALSE(written);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing-folder/shot.png"));
}

TEST_F(ScreenshotTest, WindowScreenshotReadsTheFrameBeforePresenting)
{
    std::string whyNot;
    ASSERT_TRUE(Render().OpenWindow("render test", 540, 960, whyNot))
        << "SDL_VIDEODRIVER=dummy gives a window: " << whyNot;
    Render().RequestScreenshot(Path("window.png"));
    _runtime.Frame();
    auto png = engine::testing::LoadPng(Path("window.png"));
    ASSERT_NE(png, nullptr);
    EXPECT_TRUE(engine::testing::PixelAt(*png, 378, 642).Near(Green, 2));
    // The screenshot is taken from the frame that is drawn for the window anyway; it adds no
    // second draw.
    EXPECT_EQ(Render().FramesDrawn(), 1);
    _runtime.Frame();
    EXPECT_EQ(Render().FramesDrawn(), 2) << "a window is drawn every frame";
}

/// Pixels where two pictures of the same size differ at all.
int PixelsDiffering(const SDL_Surface& a, const SDL_Surface& b)
{
    int count = 0;
    // Only a's size sets the bounds, so b must be at least as large.
    for (int y = 0; y < a.h; ++y)
    {
        for (int x = 0; x < a.w; ++x)
        {
            count += engine::testing::PixelAt(a, x, y).Near(engine::testing::PixelAt(b, x, y), 0) ? 0 : 1;
        }
    }
    return count;
}

/// What the window itself shows: the pixels of its own renderer after the frame was presented.
engine::testing::SurfacePtr Shown(SDL_Window* window)
{
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // The smart pointer frees the surface with SDL_FreeSurface when the caller drops it.
    engine::testing::SurfacePtr shown(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888),
                                      &SDL_FreeSurface);
    // The null rectangle reads the whole output. EXPECT is used because gtest's ASSERT macros work
    // only in functions that return void.
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown->pixels, shown->pitch), 0)
        << SDL_GetError();
    return shown;
}

TEST_F(ScreenshotTest, WindowDrawnInMemoryShowsWhatAnOffscreenTargetDraws)
{
    // The offscreen picture is taken first, then the same runtime moves to a window, so the scene
    // is identical in both files.
    Render().UseOffscreen(540, 960);
    Render().RequestScreenshot(Path("offscreen.png"));
    _runtime.Frame();
    std::string whyNot;
    ASSERT_TRUE(Render().OpenWindow("render test", 540, 960, whyNot, WindowDrawing::InMemory)) << whyNot;
    EXPECT_NE(Render().OffscreenSurface(), nullptr) << "the frame is drawn into a surface";
    Render().RequestScreenshot(Path("window.png"));
    _runtime.Frame();
    auto offscreen = engine::testing::LoadPng(Path("offscreen.png"));
    auto window = engine::testing::LoadPng(Path("window.png"));
    ASSERT_NE(offscreen, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->w, 540);
    ASSERT_EQ(window->h, 960);
    // No tolerance: both ways of drawing must agree in every pixel.
    EXPECT_EQ(PixelsDiffering(*offscreen, *window), 0);
    auto shown = Shown(Render().Window());
    ASSERT_EQ(shown->w, 540);
    EXPECT_EQ(PixelsDiffering(*window, *shown), 0) << "the window shows the frame drawn in memory";
}

TEST_F(ScreenshotTest, WindowDrawnInMemoryFollowsItsResize)
{
    std::string whyNot;
    ASSERT_TRUE(Render().OpenWindow("render test", 540, 960, whyNot, WindowDrawing::InMemory)) << whyNot;
    _runtime.Frame();
    // The size changes between two frames; the next frame has to pick up the new size before it
    // draws, as the screenshot of that same frame is checked.
    SDL_SetWindowSize(Render().Window(), 1080, 1920);
    Render().RequestScreenshot(Path("resized.png"));
    _runtime.Frame();
    EXPECT_EQ(Render().Fit().Scale, 2.0f);
    auto png = engine::testing::LoadPng(Path("resized.png"));
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->w, 1080);
    ASSERT_EQ(png->h, 1920);
    ExpectSceneAtTwiceTheSize(*png);
    // The caption's texture belonged to the renderer of the old size; it is set again.
    EXPECT_GT(InkOf(*png, 40, 1720, 840, 1880).Touched, 800) << "the caption is blank";
    auto shown = Shown(Render().Window());
    ASSERT_EQ(shown->w, 1080);
    ASSERT_EQ(shown->h, 1920);
    EXPECT_EQ(PixelsDiffering(*png, *shown), 0) << "the window shows the resized frame";
}

TEST_F(ScreenshotTest, MissingImageIsReportedAndDrawnAsNothing)
{
    LogCapture log;
    Render().SetContentRoot(_dir.Path());
    // Placed where the scene leaves the background visible. White would show up at (270, 318) if a
    // missing image fell back to a plain coloured square.
    auto& sprite = AddSprite("Picture", {0, -3, 0}, Color::White());
    sprite.SetSprite("no-such-picture.png");
    Render().UseOffscreen(540, 960);
    Render().RequestScreenshot(Path("missing.png"));
    _runtime.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such-picture.png"));
    auto png = engine::testing::LoadPng(Path("missing.png"));
    ASSERT_NE(png, nullptr);
    EXPECT_TRUE(engine::testing::PixelAt(*png, 270, 318).Near(Background, 2));
}

TEST_F(ScreenshotTest, ImageSpriteIsDrawnFromTheContentFolderTinted)
{
    engine::testing::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888),
                                        &SDL_FreeSurface);
    // One flat colour, so stretching 4 x 4 pixels to 108 x 108 cannot change what the probes read.
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 255, 200, 100, 255));
    // The folder has to exist before the save, since IMG_SavePNG does not create folders.
    std::filesystem::create_directories(_dir / "sprites");
    ASSERT_EQ(IMG_SavePNG(picture.get(), Path("sprites/orange.png").c_str()), 0);

    Render().SetContentRoot(_dir.Path());
    auto& plain = AddSprite("Picture", {0, -3, 0}, Color::White());
    plain.SetSprite("sprites/orange.png");
    // The tint multiplies each channel: 255 * 1 = 255, 200 * 0.5 = 100, 100 * 0 = 0. The centre is
    // at x = 270 - 3 * 54 = 108, and turning the sprite does not move it.
    auto& tinted = AddSprite("Tinted", {-3, -3, 0}, {1, 0.5f, 0, 1});
    tinted.SetSprite("sprites/orange.png");
    tinted.GetTransform().SetEulerAngles({0, 0, 30});
    Render().UseOffscreen(540, 960);
    Render().RequestScreenshot(Path("picture.png"));
    _runtime.Frame();
    auto png = engine::testing::LoadPng(Path("picture.png"));
    ASSERT_NE(png, nullptr);
    EXPECT_TRUE(engine::testing::PixelAt(*png, 270, 318).Near({255, 200, 100}, 2));
    EXPECT_TRUE(engine::testing::PixelAt(*png, 108, 318).Near({255, 100, 0}, 2)) << "rotated and tinted";
}

} // namespace
