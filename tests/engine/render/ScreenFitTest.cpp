/*
 * Checks how a target's pixel size becomes a scale, a game screen and a centred play area, and how
 * window positions map onto that screen. Each table row runs once through the parameterised test,
 * which feeds the computed width and height back into the play-area calculation. The window test
 * goes the other way, from a point in window units to screen units.
 */
#include "engine/render/ScreenFit.h"

#include <gtest/gtest.h>

namespace
{
using engine::Rect;
using engine::ScreenFit;
using engine::Vector2;

// One target size in real pixels with the fit expected for it. Name becomes the test's suffix, so
// it must be unique and made of letters, digits or underscores.
struct FitCase
{
    const char* Name;
    int PixelWidth;
    int PixelHeight;
    float Scale;
    int Width; // the screen the game lays out on
    int Height;
    Rect Play; // the 9:16 play area on that screen
};

class ScreenFitTest : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(ScreenFitTest, KeepsThePlayAreaAndGrowsTheScreenAlongTheLongerSide)
{
    const FitCase& c = GetParam();
    ScreenFit fit = ScreenFit::Of(c.PixelWidth, c.PixelHeight);
    EXPECT_FLOAT_EQ(fit.Scale, c.Scale);
    EXPECT_EQ(fit.Width, c.Width);
    EXPECT_EQ(fit.Height, c.Height);
    Rect play = ScreenFit::PlayArea(fit.Width, fit.Height);
    EXPECT_NEAR(play.x, c.Play.x, 1e-3f);
    EXPECT_NEAR(play.y, c.Play.y, 1e-3f);
    EXPECT_NEAR(play.width, c.Play.width, 1e-3f);
    EXPECT_NEAR(play.height, c.Play.height, 1e-3f);
    // The screen, scaled, covers the target to within half a screen pixel.
    EXPECT_NEAR(static_cast<float>(fit.Width) * fit.Scale, static_cast<float>(c.PixelWidth), fit.Scale * 0.5f);
    // The screen size is a whole number, so rounding shifts it by up to half a unit. Desktop: 1920
    // / 1.125 = 1706.67 becomes 1707, and 1707 * 1.125 = 1920.375, which is 0.375 off with 0.5625
    // allowed.
    EXPECT_NEAR(static_cast<float>(fit.Height) * fit.Scale, static_cast<float>(c.PixelHeight), fit.Scale * 0.5f);
}

// The smaller of width / 540 and height / 960 is the scale. Tablet: 2.844 against 2.133 gives
// 2.133, a width of 1536 / 2.133 = 720 and a side margin of (720 - 540) / 2 = 90.
INSTANTIATE_TEST_SUITE_P(
    Targets, ScreenFitTest,
    ::testing::Values(FitCase{"Reference", 540, 960, 1.0f, 540, 960, {0, 0, 540, 960}},
                      FitCase{"DoubleDensity", 1080, 1920, 2.0f, 540, 960, {0, 0, 540, 960}},
                      FitCase{"HalfSize", 270, 480, 0.5f, 540, 960, {0, 0, 540, 960}},
                      FitCase{"TallPhone", 1170, 2535, 1170.0f / 540.0f, 540, 1170, {0, 105, 540, 960}},
                      FitCase{"Tablet", 1536, 2048, 2048.0f / 960.0f, 720, 960, {90, 0, 540, 960}},
                      FitCase{"Desktop", 1920, 1080, 1.125f, 1707, 960, {583.5f, 0, 540, 960}}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST(ScreenFitWindow, WindowUnitsOfAHighDensityDisplayMapOntoTheScreen)
{
    // A 390 x 844 window with three pixels per unit: the screen is 540 x 1169 at 1170/540.
    ScreenFit fit = ScreenFit::Of(1170, 2532);
    // 195 units are 585 real pixels, and 585 / (1170 / 540) = 270.
    Vector2 centre = fit.FromWindow({195, 422}, 390, 844);
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 1266.0f / fit.Scale, 1e-3f);
    Vector2 corner = fit.FromWindow({390, 844}, 390, 844);
    EXPECT_NEAR(corner.x, 540.0f, 1e-3f);
    // 2532 / 2.1667 is 1168.6 while the height is rounded to 1169, hence the wider tolerance.
    EXPECT_NEAR(corner.y, static_cast<float>(fit.Height), 0.5f);
    // Without extra density, window units are real pixels.
    ScreenFit plain = ScreenFit::Of(1080, 1920);
    Vector2 key = plain.FromWindow({500, 1700}, 1080, 1920);
    EXPECT_NEAR(key.x, 250.0f, 1e-3f);
    EXPECT_NEAR(key.y, 850.0f, 1e-3f);
}

} // namespace
