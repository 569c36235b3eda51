#include "engine/render/Painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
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

    // A channel of a pixel, y up as the painter counts.
    int ChannelAt(int x, int yUp, int shift) const
    {
        auto* row = static_cast<const Uint8*>(_surface->pixels) + (Height - 1 - yUp) * _surface->pitch;
        return static_cast<int>((reinterpret_cast<const Uint32*>(row)[x] >> shift) & 0xFF);
    }
    int RedAt(int x, int yUp) const { return ChannelAt(x, yUp, 16); }
    int GreenAt(int x, int yUp) const { return ChannelAt(x, yUp, 8); }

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

TEST_F(GatheredTrianglesTest, PlainFillsTextsAndSmallPicturesShareOneCallALargePictureTakesItsOwn)
{
    // Key-sized pictures, and one too large for the atlas, written where the cache finds them.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "typedrop-painter-pictures";
    std::filesystem::create_directories(folder);
    for (const auto& [name, side] :
         {std::pair{"small.png", 24}, std::pair{"large.png", TextureAtlas::LargestPicture + 1}})
    {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(picture, nullptr, 0xFF00FF00u);
        ASSERT_EQ(IMG_SavePNG(picture, (folder / name).c_str()), 0);
        SDL_FreeSurface(picture);
    }
    const std::string small = (folder / "small.png").string();
    const std::string large = (folder / "large.png").string();
    const ShapeDescription smallPicture{ShapeKind::Image, 0.0f, {}, &small};
    const ShapeDescription largePicture{ShapeKind::Image, 0.0f, {}, &large};
    const TextStyle label{18, false, TextAnchor::UpperLeft};
    auto drawKeys = [&](int keys)
    {
        for (int i = 0; i < keys; ++i)
        {
            const Rect key{static_cast<float>(10 + 40 * i), 100, 36, 48};
            _painter->FillRoundedRect(key, 6, {0.3f, 0.3f, 0.35f, 1});
            _painter->DrawShape(smallPicture, {key.x + 6, key.y + 9, 24, 30}, Affine2D{}, Color::White());
            _painter->DrawText(std::string(1, static_cast<char>('A' + i)), label, key, Affine2D{}, Color::White());
        }
    };
    _painter->Clear(Color::Black());
    drawKeys(12);
    _painter->Finish();
    EXPECT_EQ(_painter->TakeDrawCalls(), 1);
    drawKeys(3);
    _painter->DrawShape(largePicture, {300, 300, 100, 100}, Affine2D{}, Color::White());
    drawKeys(3);
    _painter->Finish();
    EXPECT_EQ(_painter->TakeDrawCalls(), 3);
    // The pictures are drawn where they were placed, from the atlas.
    EXPECT_EQ(RedAt(10 + 6 + 12, 100 + 9 + 15), 0);
    EXPECT_EQ(GreenAt(10 + 6 + 12, 100 + 9 + 15), 255);
    std::filesystem::remove_all(folder);
}

struct TextCase
{
    const char* Name;
    const char* Text;
    TextAnchor Anchor; // its column aligns the lines
};

class GlyphLayoutTest : public PainterTarget, public ::testing::TestWithParam<TextCase>
{
protected:
    void SetUp() override { Open(false); }
    void TearDown() override { Close(); }
};

// Glyph by glyph from the atlas, a text looks as SDL_ttf sets it whole.
TEST_P(GlyphLayoutTest, LooksAsTheFontLibrarySetsTheWholeText)
{
    const TextCase& c = GetParam();
    const TextStyle style{40, true, c.Anchor};
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(FontFiles{}.Bold.c_str(), style.Size);
    ASSERT_NE(font, nullptr);
    static constexpr int Aligns[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, Aligns[style.Column()]);
    SDL_Surface* whole = TTF_RenderUTF8_Blended_Wrapped(font, c.Text, SDL_Color{255, 255, 255, 255}, 0);
    ASSERT_NE(whole, nullptr);
    // A box the text's size: every anchor puts it at the box's corner.
    constexpr int Left = 30;
    constexpr int Top = 100; // rows from the target's top
    const Rect box{Left, static_cast<float>(Height - Top - whole->h), static_cast<float>(whole->w),
                   static_cast<float>(whole->h)};
    _painter->Clear(Color::Black());
    _painter->DrawText(c.Text, style, box, Affine2D{}, Color::White());
    _painter->Finish();
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(expected, nullptr, 0xFF000000u);
    SDL_Rect at{Left, Top, whole->w, whole->h};
    SDL_BlitSurface(whole, nullptr, expected, &at);
    // A pixel may be a pixel off: it counts as off only outside what its neighbours in the
    // font library's picture span, give or take 8.
    auto want = [&](int x, int y)
    {
        const auto* row = static_cast<const Uint8*>(expected->pixels) + std::clamp(y, 0, Height - 1) * expected->pitch;
        return static_cast<int>((reinterpret_cast<const Uint32*>(row)[std::clamp(x, 0, Width - 1)] >> 16) & 0xFF);
    };
    int off = 0;
    int inked = 0;
    for (int y = 0; y < Height; ++y)
    {
        for (int x = 0; x < Width; ++x)
        {
            int low = 255;
            int high = 0;
            for (int dy = -1; dy <= 1; ++dy)
            {
                for (int dx = -1; dx <= 1; ++dx)
                {
                    low = std::min(low, want(x + dx, y + dy));
                    high = std::max(high, want(x + dx, y + dy));
                }
            }
            const int drawn = RedAt(x, Height - 1 - y);
            off += drawn < low - 8 || drawn > high + 8 ? 1 : 0;
            inked += want(x, y) > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_LE(off, inked / 100) << "of " << inked << " inked pixels";
    SDL_FreeSurface(expected);
    SDL_FreeSurface(whole);
    TTF_CloseFont(font);
    TTF_Quit();
}

INSTANTIATE_TEST_SUITE_P(Texts, GlyphLayoutTest,
                         ::testing::Values(TextCase{"OneLine", "Level 3", TextAnchor::MiddleCenter},
                                           TextCase{"KerningPairs", "AVATAR Wave Ty", TextAnchor::UpperLeft},
                                           TextCase{"InkLeftOfThePen", "jump", TextAnchor::LowerLeft},
                                           TextCase{"LinesOnTheLeft", "one\nthree\nfive", TextAnchor::UpperLeft},
                                           TextCase{"LinesCentred", "one\nthree\nfive", TextAnchor::MiddleCenter},
                                           TextCase{"LinesOnTheRight", "one\nthree\n\nfive", TextAnchor::LowerRight},
                                           TextCase{"BeyondAscii", "\u266a on \u2605 \u21bb", TextAnchor::UpperCenter}),
                         [](const auto& param) { return std::string(param.param.Name); });

} // namespace
