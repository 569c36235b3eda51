#include "engine/render/Painter.h"

#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace
{
using namespace engine;

// A target of the reference size, so one screen pixel is one real pixel.
constexpr int Width = ScreenFit::ReferenceWidth;
constexpr int Height = ScreenFit::ReferenceHeight;

std::vector<Vector2> Square(Vector2 centre, float side, float angle)
{
    std::vector<Vector2> corners;
    const float half = side * 0.5f * std::numbers::sqrt2_v<float>;
    for (int i = 0; i < 4; ++i)
    {
        const float a = angle + std::numbers::pi_v<float> * (0.25f + 0.5f * static_cast<float>(i));
        corners.push_back({centre.x + half * std::cos(a), centre.y + half * std::sin(a)});
    }
    return corners;
}

struct FillCase
{
    const char* Name;
    std::vector<Vector2> Points;
    float Alpha;
    // What a smooth edge half a pixel outside the polygon covers: the area of the polygon
    // grown by half a pixel on every side, or its part on the target.
    float CoveredArea;
    Vector2 Inside; // a pixel well inside, drawn in the full colour
};

std::vector<FillCase> Cases()
{
    // A square grown by half a pixel on each side, its corners mitred: one pixel longer sides.
    const float grownSquare = 41.0f * 41.0f;
    return {
        {"UprightSquare", Square({100, 100}, 40, 0), 1.0f, grownSquare, {100, 100}},
        {"SquareOnPixelCentres", Square({100.5f, 100.5f}, 40, 0), 1.0f, grownSquare, {100, 100}},
        {"SlightlyTurnedSquare", Square({200, 300}, 40, 0.05f), 1.0f, grownSquare, {200, 300}},
        {"TurnedSquare", Square({200, 300}, 40, 0.3f), 1.0f, grownSquare, {200, 300}},
        {"DiamondSquare", Square({300, 500}, 40, std::numbers::pi_v<float> / 4), 1.0f, grownSquare, {300, 500}},
        {"SeeThroughTurnedSquare", Square({300, 500}, 40, 1.2f), 0.5f, grownSquare, {300, 500}},
        // Sides cut by the target's left and right edges: the part on the target, 20.5 wide.
        {"CutByTheLeftEdge", {{-20, 600}, {20, 600}, {20, 640}, {-20, 640}}, 1.0f, 20.5f * 41.0f, {5, 620}},
        {"CutByTheRightEdge",
         {{Width - 20.0f, 600}, {Width + 20.0f, 600}, {Width + 20.0f, 640}, {Width - 20.0f, 640}},
         1.0f,
         20.5f * 41.0f,
         {Width - 5, 620}},
        // A bar two pixels thick at a shallow slope, where the edges' ends share rows: its area
        // 600, half its sides 303.5, its corners 1.
        {"ThinShallowBar", {{100, 800}, {400, 830}, {400, 832}, {100, 802}}, 1.0f, 904.5f, {250, 816}},
    };
}

// A target of the reference size drawn in memory; the painter fills it directly, or, given no
// surface, as triangles through SDL's software renderer (what a window's graphics card is handed).
class PainterTarget
{
protected:
    void Open(bool throughTriangles)
    {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(_surface, nullptr);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        ASSERT_NE(_renderer, nullptr);
        _textures = std::make_unique<TextureCache>(_renderer, ".", FontFiles{});
        _painter = std::make_unique<Painter>(_renderer, throughTriangles ? nullptr : _surface, *_textures,
                                             ScreenFit::Of(Width, Height));
    }
    void Close()
    {
        _painter.reset();
        _textures.reset();
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }

    // The red channel of a pixel, y up as the painter counts.
    int RedAt(int x, int yUp) const
    {
        auto* row = static_cast<const Uint8*>(_surface->pixels) + (Height - 1 - yUp) * _surface->pitch;
        return static_cast<int>((reinterpret_cast<const Uint32*>(row)[x] >> 16) & 0xFF);
    }

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<Painter> _painter;
};

class SmoothFillTest : public PainterTarget, public ::testing::TestWithParam<FillCase>
{
protected:
    void SetUp() override { Open(false); }
    void TearDown() override { Close(); }
};

TEST_P(SmoothFillTest, EdgePixelsAddUpToTheGrownAreaAndTheInsideIsWhole)
{
    const FillCase& c = GetParam();
    _painter->Clear(Color::Black());
    _painter->FillPolygon(c.Points, Color{1.0f, 1.0f, 1.0f, c.Alpha});
    _painter->Finish();

    double covered = 0.0;
    for (int y = 0; y < Height; ++y)
    {
        for (int x = 0; x < Width; ++x)
        {
            covered += RedAt(x, y) / 255.0;
        }
    }
    // Four lines a pixel row sample the edges: a little off at the corners, never more.
    EXPECT_NEAR(covered / c.Alpha, c.CoveredArea, 2.0 + 0.005 * c.CoveredArea);
    EXPECT_NEAR(RedAt(static_cast<int>(c.Inside.x), static_cast<int>(c.Inside.y)), 255 * c.Alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(Polygons, SmoothFillTest, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return std::string(param.param.Name); });

class GatheredTrianglesTest : public PainterTarget, public ::testing::Test
{
protected:
    void SetUp() override { Open(true); }
    void TearDown() override { Close(); }
};

TEST_F(GatheredTrianglesTest, MoreCornersThanSixteenBitIndicesReachAreDrawnInSeveralCallsAllInPlace)
{
    // 100 x 100 squares of 4 x 4 pixels, 8 corners each with their feathered twins: 80,000 corners.
    constexpr int Side = 100;
    _painter->Clear(Color::Black());
    for (int row = 0; row < Side; ++row)
    {
        for (int column = 0; column < Side; ++column)
        {
            const auto x = static_cast<float>(20 + 5 * column);
            const auto y = static_cast<float>(20 + 5 * row);
            _painter->FillRect({x, y, 4, 4}, Color::White());
        }
    }
    _painter->Finish();
    EXPECT_EQ(_painter->TakeDrawCalls(), 2);
    EXPECT_EQ(_painter->TakeGeometryBytes(), Side * Side * (8 * (8 + 4) + (2 + 8) * 3 * 2));
    // Every square is there, the first and the last ones drawn too, and the gaps between them.
    for (int i = 0; i < Side; i += 11)
    {
        for (int j : {0, Side - 1, i})
        {
            EXPECT_EQ(RedAt(22 + 5 * j, 22 + 5 * i), 255) << "square " << j << ", " << i;
            EXPECT_LT(RedAt(24 + 5 * j, 22 + 5 * i), 128) << "gap after square " << j << ", " << i;
        }
    }
}

} // namespace
