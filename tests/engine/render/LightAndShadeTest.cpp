#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/OutlineGroup.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
using namespace engine;
using engine::testing::PixelAt;
using engine::testing::Rgb;

constexpr Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color Red{1, 0, 0, 1};

SpriteRenderer& AddBox(const char* name, Vector2 position, Vector2 size, Color color, Transform* parent = nullptr)
{
    auto& go = GameObject::Create(name, parent);
    go.GetTransform().SetPosition({position.x, position.y, 0});
    auto& sprite = go.AddComponent<SpriteRenderer>();
    sprite.SetSize(size);
    sprite.SetColor(color);
    return sprite;
}

// 54 pixels per unit, the origin at pixel (270, 480).
void BuildScene(Scene&)
{
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.SetWorldWidth(10);
    camera.SetBackgroundColor(Red);
    camera.SetBackgroundBottomColor({0, 0, 1, 1});
    // Two halves of one outlined figure, touching at x = -0.5.
    AddBox("LeftHalf", {-1, 3}, {1, 1}, Red).SetOutline(0.1f, Color::Black());
    AddBox("RightHalf", {0, 3}, {1, 1}, Red).SetOutline(0.1f, Color::Black());
    // Two outlined letters of two strokes each, side by side from x = -2 to 2 and touching at x = 0.
    for (float x : {-1.0f, 1.0f})
    {
        auto& letter = GameObject::Create("Letter");
        letter.AddComponent<OutlineGroup>();
        letter.GetTransform().SetPosition({x, 0, 0});
        AddBox("Stroke", {x - 0.5f, 0}, {1, 1}, Red, &letter.GetTransform()).SetOutline(0.1f, Color::Black());
        AddBox("Stroke", {x + 0.5f, 0}, {1, 1}, Red, &letter.GetTransform()).SetOutline(0.1f, Color::Black());
    }
    // A grey square from y = -4 to -2, lit from above.
    AddBox("Shaded", {2, -3}, {2, 2}, Grey).SetShade(0.5f);
    // A half see-through white pane from x = -3 to -1, outlined in black.
    AddBox("Pane", {-2, -3}, {2, 2}, {1, 1, 1, 0.5f}).SetOutline(0.1f, Color::Black());
}

class LightAndShadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _runtime.SetBuildList({{"Shade", BuildScene}});
        _runtime.LoadSceneNow(0);
        auto& render = _runtime.System<RenderSystem>();
        // The target must be chosen before the frame is drawn, and the surface is fetched only
        // once there is a picture in it.
        render.UseOffscreen(540, 960);
        render.RequestDraw();
        _runtime.Frame();
        _surface = render.OffscreenSurface();
    }

    Runtime _runtime;
    // Borrowed from the render system, so the fixture doesn't free it.
    SDL_Surface* _surface = nullptr;
};

struct PixelCase
{
    const char* what;
    int x;
    int y;
    Rgb expected;
};

TEST_F(LightAndShadeTest, OutlinesGoRoundFiguresWithoutSeamsInside)
{
    // The figure's left edge is at pixel 270 - 1.5 * 54 = 189 and its outline is 0.1 * 54 = 5.4
    // pixels wide, reaching to about 183.6. So x = 186 is in the outline and x = 178 is past it.
    const PixelCase cases[] = {
        {"where the two halves meet: no outline between them", 243, 642, {255, 0, 0}},
        {"just outside the left edge: the outline", 186, 642, {0, 0, 0}},
        {"just above the top edge: the outline", 230, 671, {0, 0, 0}},
        {"beyond the outline: the sky, a third of the way from red to blue", 178, 642, {171, 0, 83}},
    };
    for (const auto& c : cases)
    {
        Rgb got = PixelAt(*_surface, c.x, c.y);
        EXPECT_TRUE(got.Near(c.expected, 2)) << c.what << ": " << got;
    }
}

// Each letter's strokes share one outline, but two letters that touch do not melt into one
// figure: the outline shows between them.
TEST_F(LightAndShadeTest, TouchingOutlineGroupsKeepTheOutlineBetweenThem)
{
    const PixelCase cases[] = {
        {"where the left letter's strokes meet: no outline", 216, 480, {255, 0, 0}},
        {"where the right letter's strokes meet: no outline", 324, 480, {255, 0, 0}},
        {"just left of where the letters meet: the right letter's outline", 267, 480, {0, 0, 0}},
        {"just right of it: the right letter", 273, 480, {255, 0, 0}},
    };
    for (const auto& c : cases)
    {
        Rgb got = PixelAt(*_surface, c.x, c.y);
        EXPECT_TRUE(got.Near(c.expected, 2)) << c.what << ": " << got;
    }
}

// A pane's outline is a band round it: the sky shows through the pane, not the outline colour.
TEST_F(LightAndShadeTest, ASeeThroughShapeShowsTheSkyThroughItAndItsOutlineRoundIt)
{
    // The sky is sampled in the same row as the pane's side and middle pixels, because the
    // gradient changes with height. The pane starts at pixel 108, so x = 60 is clear of it and its
    // outline.
    Rgb sky = PixelAt(*_surface, 60, 318);
    // White at alpha 0.5 over the sky is the average of the two.
    Rgb paneOverSky{(255 + sky.r) / 2, (255 + sky.g) / 2, (255 + sky.b) / 2};
    const PixelCase cases[] = {
        {"the pane's middle: white over the sky", 162, 318, paneOverSky},
        {"just inside its left edge: still white over the sky", 111, 318, paneOverSky},
        {"just outside its left edge: the outline", 105, 318, {0, 0, 0}},
        {"just below its bottom edge: the outline", 162, 261, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        Rgb got = PixelAt(*_surface, c.x, c.y);
        EXPECT_TRUE(got.Near(c.expected, 3)) << c.what << ": " << got;
    }
}

// The square covers y from 264 to 372, so the samples lie just inside the top edge, in the middle
// and just inside the bottom edge.
TEST_F(LightAndShadeTest, ShadeLightsTheTopAndDarkensTheBottom)
{
    Rgb top = PixelAt(*_surface, 378, 370);
    Rgb middle = PixelAt(*_surface, 378, 318);
    Rgb bottom = PixelAt(*_surface, 378, 266);
    // Grey is about 128 and a shade of 0.5 scales it from roughly 1.5 at the top edge to 0.5 at
    // the bottom. Two pixels inside the top that gives about 127.5 * 1.48 = 189.
    EXPECT_NEAR(top.g, 189, 6) << top;
    EXPECT_NEAR(middle.g, 128, 6) << middle;
    EXPECT_NEAR(bottom.g, 66, 6) << bottom;
    EXPECT_EQ(top.r, top.g) << "shading keeps the hue";
}

TEST_F(LightAndShadeTest, BackgroundIsAGradientFromTopToBottomColour)
{
    EXPECT_TRUE(PixelAt(*_surface, 10, 959).Near({255, 0, 0}, 2)) << PixelAt(*_surface, 10, 959);
    EXPECT_TRUE(PixelAt(*_surface, 10, 0).Near({0, 0, 255}, 2)) << PixelAt(*_surface, 10, 0);
    Rgb middle = PixelAt(*_surface, 10, 480);
    EXPECT_NEAR(middle.r, 128, 4) << middle;
    EXPECT_NEAR(middle.b, 128, 4) << middle;
}

// The draw order follows sorting orders set after the renderers were enabled, and renderers
// that come and go, from one frame to the next.
TEST_F(LightAndShadeTest, DrawOrderFollowsOrderChangesBetweenFrames)
{
    // Both squares cover pixel (270, 210), the point (0, -5).
    SpriteRenderer& under = AddBox("Under", {0, -5}, {1, 1}, {0, 1, 0, 1});
    SpriteRenderer& over = AddBox("Over", {0, -5}, {1, 1}, {1, 1, 0, 1});
    auto& render = _runtime.System<RenderSystem>();
    // Draws a new frame on each call, so every check sees the order as it stands after the latest
    // change.
    auto drawn = [&]
    {
        render.RequestDraw();
        _runtime.Frame();
        return PixelAt(*render.OffscreenSurface(), 270, 210);
    };
    EXPECT_TRUE(drawn().Near({255, 255, 0}, 2)) << "equal orders: the one enabled last is on top";
    under.SetSortingOrder(1);
    EXPECT_TRUE(drawn().Near({0, 255, 0}, 2)) << "a higher order goes on top";
    // Switching it off and on makes this the renderer enabled last, which decides the tie once
    // both have order 1.
    over.SetEnabled(false);
    over.SetEnabled(true);
    over.SetSortingOrder(1);
    EXPECT_TRUE(drawn().Near({255, 255, 0}, 2)) << "equal orders again: enabled last is on top";
    over.SetEnabled(false);
    EXPECT_TRUE(drawn().Near({0, 255, 0}, 2)) << "a disabled renderer is not drawn";
}

} // namespace
