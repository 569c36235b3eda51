/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle in screen
 * pixels, on the 540 x 960 screen that UiScene sets up. The table-driven test sets these inputs on
 * one element and compares its size, two corners and pivot with worked-out values. The fixture
 * tests then change a parent, a pivot, a transform or the screen size and check which quantities
 * stay and which follow.
 */
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasSystem.h"
#include "tests/engine/ui/UiScene.h"

#include <gtest/gtest.h>

namespace
{
using namespace engine;
using engine::testing::UiScene;

// The tolerance absorbs float rounding. EXPECT rather than ASSERT lets a failure on x still report
// y.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Inputs and expected results of one layout. On each axis the size is the anchor span times the
// parent's size, plus sizeDelta; the pivot lies at its own fraction of the anchor span, plus
// anchoredPosition. For "stretch with offset", x gives 0.5 * 540 + 0 = 270 wide with the pivot at
// 135 + 5 = 140; y puts the pivot at 480 - 100 = 380 and the bottom edge at 380 - 20 = 360.
struct LayoutCase
{
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    Vector2 size;
    Vector2 bottomLeft; // screen pixels
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(RectLayoutTest, PlacesTheRectangleInTheCanvas)
{
    const LayoutCase& c = GetParam();
    UiScene scene;
    Canvas& canvas = scene.AddCanvas("Canvas");
    auto& rect = UiScene::AddRect("Element", canvas, {}, {});
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);
    ExpectNear(rect.GetRect().Size(), c.size, "size");
    ExpectNear(rect.WorldCorners()[0], c.bottomLeft, "bottom-left corner");
    ExpectNear(rect.WorldCorners()[2], c.bottomLeft + c.size, "top-right corner");
    ExpectNear(rect.AnchoredPosition(), c.anchoredPosition, "anchored position read back");
    // The pivot is the element's position, in screen pixels.
    ExpectNear(rect.Position().XY(), c.bottomLeft + Vector2{c.size.x * c.pivot.x, c.size.y * c.pivot.y}, "pivot");
}

// A negative size delta shrinks a stretched axis: "bottom strip" is 540 - 40 = 500 wide, and its
// centred pivot at x = 270 puts the left edge at 270 - 250 = 20.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {100, 50}, {220, 455}},
        LayoutCase{"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {100, 50}, {10, 20}},
        LayoutCase{"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {100, 50}, {430, 890}},
        LayoutCase{"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 80}, {0, 10}, {500, 80}, {20, 10}},
        LayoutCase{"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {540, 960}, {0, 0}},
        LayoutCase{"pivot at top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 100}, {0, 0}, {100, 100}, {270, 380}},
        LayoutCase{
            "stretch with offset", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {0, 40}, {5, -100}, {270, 40}, {140, 360}}),
    engine::testing::NameByCase{});

class RectTransformTest : public ::testing::Test
{
protected:
    UiScene _scene;
    // Declared after _scene because AddCanvas needs the scene that its constructor has loaded.
    Canvas& _canvas = _scene.AddCanvas("Canvas");
};

TEST_F(RectTransformTest, ResizingAParentKeepsTheAnchoredPositionsBelowIt)
{
    auto& panel = UiScene::AddRect("Panel", _canvas, {0, 0}, {200, 100});
    auto& corner = UiScene::AddRect("Corner", panel, {}, {20, 20});
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetAnchoredPosition({-5, -5});
    auto& inner = UiScene::AddRect("Inner", corner, {3, 4}, {4, 4});
    // The 200 x 100 panel is centred at (270, 480), so its top-right corner is at (370, 530).
    // Growing it to 300 x 200 around the same centre moves that corner to (420, 580).
    ExpectNear(corner.WorldCorners()[2], {370 - 5, 530 - 5}, "before");

    panel.SetSizeDelta({300, 200});
    ExpectNear(corner.AnchoredPosition(), {-5, -5}, "child anchored position");
    ExpectNear(inner.AnchoredPosition(), {3, 4}, "grandchild anchored position");
    ExpectNear(corner.WorldCorners()[2], {420 - 5, 580 - 5}, "the child follows the parent's top-right corner");
    ExpectNear(panel.AnchoredPosition(), {0, 0}, "the parent itself stays");
}

TEST_F(RectTransformTest, PivotChangeKeepsTheAnchoredPositionAndMovesTheRectangle)
{
    auto& rect = UiScene::AddRect("Box", _canvas, {10, 0}, {100, 100});
    // The box spans x from 230 to 330 around its pivot at 280. The pivot point stays at (280,
    // 480), so the box shifts by half its size until its bottom-left corner lies there.
    rect.SetPivot({0, 0});
    ExpectNear(rect.AnchoredPosition(), {10, 0}, "anchored position");
    ExpectNear(rect.WorldCorners()[0], {280, 480}, "the rectangle now starts at the pivot");
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition)
{
    auto& rect = UiScene::AddRect("Box", _canvas, {0, 0}, {100, 100});
    rect.SetPosition({300, 500, 0});
    // The anchors are at the canvas centre (270, 480), which leaves 300 - 270 = 30 and 500 - 480 =
    // 20.
    ExpectNear(rect.AnchoredPosition(), {30, 20}, "world move");
    rect.SetLocalPosition({-20, 0, 0});
    ExpectNear(rect.AnchoredPosition(), {-20, 0}, "local move");
}

TEST_F(RectTransformTest, RootCanvasFollowsTheScreenSize)
{
    auto& corner = UiScene::AddRect("Corner", _canvas, {}, {10, 10});
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetAnchoredPosition({-20, -20});
    ExpectNear(corner.Position().XY(), {520, 940}, "540 x 960");
    InputFeed::SetScreenSize(1080, 1920);
    std::vector<Graphic*> graphics;
    // The collected list is not looked at; the call is made to refit the canvas without running a
    // frame.
    CanvasSystem::Current()->CollectGraphics(graphics); // each use fits the canvases first
    ExpectNear(corner.Position().XY(), {1060, 1900}, "1080 x 1920");
    ExpectNear(corner.AnchoredPosition(), {-20, -20}, "anchored position kept");
}

TEST_F(RectTransformTest, InstantiateCopiesTheLayout)
{
    auto& rect = UiScene::AddRect("Key", _canvas, {}, {80, 60});
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({12, -34});
    auto& panel = UiScene::AddRect("Panel", _canvas, {100, 0}, {300, 300});

    GameObject& copy = Instantiate(rect.GetGameObject(), {&panel, {}, {}});
    auto* copied = dynamic_cast<RectTransform*>(&copy.GetTransform());
    ASSERT_NE(copied, nullptr) << "the copy has a RectTransform";
    EXPECT_EQ(copied->AnchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(copied->AnchorMax(), (Vector2{0, 1}));
    EXPECT_EQ(copied->Pivot(), (Vector2{0, 1}));
    EXPECT_EQ(copied->SizeDelta(), (Vector2{80, 60}));
    ExpectNear(copied->AnchoredPosition(), {12, -34}, "anchored position in the new parent");
    // The panel's centre is (370, 480) and half its size is 150, so its top-left corner is (220,
    // 630). WorldCorners has the bottom-left corner at index 0, the top-right at 2 and the
    // top-left at 3.
    ExpectNear(copied->WorldCorners()[3], {220 + 12, 630 - 34}, "top-left corner in the new parent");
}

} // namespace
