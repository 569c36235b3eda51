#include "RunFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

#ifndef TYPEDROP_GOLDEN_DIR
#error "TYPEDROP_GOLDEN_DIR must name the folder of the golden screenshots"
#endif

namespace
{
namespace fs = std::filesystem;
using apptest::RunTypedrop;
using apptest::Scratch;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A channel may be this far off (anti-aliased text edges differ by a step or two between
// drawing paths); this many pixels may be off by more.
constexpr int ChannelTolerance = 6;
constexpr int PixelsAllowedOff = 150;

/// A fixed moment of a scripted level: the golden picture of it is tests/app/golden/<name>.png.
struct Moment
{
    const char* name;
    int level;
    double at; // seconds into the level's winning script
};

void PrintTo(const Moment& m, std::ostream* os)
{
    *os << m.name;
}

SurfacePtr Load(const fs::path& file)
{
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    SurfacePtr argb(loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr,
                    &SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    return argb;
}

/// How many pixels differ by more than the tolerance in some channel; -1 for another size.
int PixelsOff(const SDL_Surface& a, const SDL_Surface& b)
{
    if (a.w != b.w || a.h != b.h)
    {
        return -1;
    }
    int off = 0;
    for (int y = 0; y < a.h; ++y)
    {
        auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x)
        {
            for (int shift : {0, 8, 16})
            {
                if (std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) - static_cast<int>((rb[x] >> shift) & 0xFF)) >
                    ChannelTolerance)
                {
                    ++off;
                    break;
                }
            }
        }
    }
    return off;
}

/// How many pixels of a lie outside the colours of b's pixels around them (within one pixel,
/// give or take the tolerance): a smoothed edge is a blend of the colours it separates, and an
/// edge a pixel off still has them nearby, but a shape missing or in another colour does not.
/// -1 for another size.
int PixelsOutsideNeighbours(const SDL_Surface& a, const SDL_Surface& b, int tolerance)
{
    if (a.w != b.w || a.h != b.h)
    {
        return -1;
    }
    auto at = [](const SDL_Surface& s, int x, int y)
    { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x]; };
    int off = 0;
    for (int y = 0; y < a.h; ++y)
    {
        for (int x = 0; x < a.w; ++x)
        {
            const Uint32 p = at(a, x, y);
            bool outside = false;
            for (int shift : {0, 8, 16})
            {
                int low = 255;
                int high = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(b.h - 1, y + 1); ++ny)
                {
                    for (int nx = std::max(0, x - 1); nx <= std::min(b.w - 1, x + 1); ++nx)
                    {
                        const int c = static_cast<int>((at(b, nx, ny) >> shift) & 0xFF);
                        low = std::min(low, c);
                        high = std::max(high, c);
                    }
                }
                const int c = static_cast<int>((p >> shift) & 0xFF);
                outside = outside || c < low - tolerance || c > high + tolerance;
            }
            off += outside ? 1 : 0;
        }
    }
    return off;
}

// The picture drawn through the renderer's triangles (a window's graphics card; here SDL's
// software renderer) against the golden one, filled in memory: each way round, at most this
// share of the pixels outside the other's colours nearby.
constexpr int TriangleChannelTolerance = 8;
constexpr double TrianglePixelsAllowedOff = 0.002;

class GoldenScreenshot : public ::testing::TestWithParam<Moment>
{
};

// An intended change of the look updates the pictures in the same commit:
//   TYPEDROP_UPDATE_GOLDENS=1 ctest --preset debug -R GoldenScreenshot
TEST_P(GoldenScreenshot, LooksAsItDidWhenThePictureWasTaken)
{
    const Moment& moment = GetParam();
    Scratch scratch;
    fs::path shot = scratch.Path() / (std::string(moment.name) + ".png");
    auto script = apptest::ProjectContent() / "solutions" / ("level-" + std::to_string(moment.level) + ".script");
    auto run = RunTypedrop(scratch, {"--level", std::to_string(moment.level), "--script", script.string(), "--seconds",
                                     std::to_string(moment.at + 0.1), "--screenshot",
                                     std::to_string(moment.at) + ":" + shot.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    fs::path golden = fs::path(TYPEDROP_GOLDEN_DIR) / (std::string(moment.name) + ".png");
    if (std::getenv("TYPEDROP_UPDATE_GOLDENS") != nullptr)
    {
        fs::create_directories(golden.parent_path());
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden picture written: " << golden;
    }
    SurfacePtr actual = Load(shot);
    SurfacePtr expected = Load(golden);
    ASSERT_NE(actual, nullptr) << IMG_GetError();
    ASSERT_NE(expected, nullptr) << "no golden picture " << golden << "; write it with TYPEDROP_UPDATE_GOLDENS=1";
    int off = PixelsOff(*actual, *expected);
    // Kept for a look when the test fails.
    fs::path kept = fs::temp_directory_path() / ("typedrop-golden-" + std::string(moment.name) + ".png");
    if (off < 0 || off > PixelsAllowedOff)
    {
        fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
    }
    EXPECT_GE(off, 0) << "the picture has another size than " << golden;
    EXPECT_LE(off, PixelsAllowedOff) << off << " pixels differ from " << golden << "; this run's picture is " << kept;
}

// Both drawing paths draw the same picture: the triangles' one matches the golden picture too.
TEST_P(GoldenScreenshot, DrawnAsTrianglesItLooksTheSame)
{
    const Moment& moment = GetParam();
    Scratch scratch;
    fs::path shot = scratch.Path() / (std::string(moment.name) + "-gpu.png");
    auto script = apptest::ProjectContent() / "solutions" / ("level-" + std::to_string(moment.level) + ".script");
    auto run = RunTypedrop(scratch, {"--level", std::to_string(moment.level), "--script", script.string(), "--seconds",
                                     std::to_string(moment.at + 0.1), "--draw", "gpu", "--screenshot",
                                     std::to_string(moment.at) + ":" + shot.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    fs::path golden = fs::path(TYPEDROP_GOLDEN_DIR) / (std::string(moment.name) + ".png");
    SurfacePtr actual = Load(shot);
    SurfacePtr expected = Load(golden);
    ASSERT_NE(actual, nullptr) << IMG_GetError();
    ASSERT_NE(expected, nullptr) << "no golden picture " << golden;
    const int allowed = static_cast<int>(TrianglePixelsAllowedOff * actual->w * actual->h);
    const int drawnOff = PixelsOutsideNeighbours(*actual, *expected, TriangleChannelTolerance);
    const int goldenOff = PixelsOutsideNeighbours(*expected, *actual, TriangleChannelTolerance);
    fs::path kept = fs::temp_directory_path() / ("typedrop-golden-" + std::string(moment.name) + "-gpu.png");
    if (drawnOff < 0 || drawnOff > allowed || goldenOff > allowed)
    {
        fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
    }
    ASSERT_GE(drawnOff, 0) << "the picture has another size than " << golden;
    EXPECT_LE(drawnOff, allowed) << "pixels of the triangles' picture " << kept << " not near the golden " << golden;
    EXPECT_LE(goldenOff, allowed) << "pixels of " << golden << " not near the triangles' picture " << kept;
}

INSTANTIATE_TEST_SUITE_P(Moments, GoldenScreenshot,
                         ::testing::Values(Moment{"TypingLevel1", 1, 4.5}, Moment{"LettersFalling", 2, 4.4},
                                           Moment{"KnockOut", 3, 5.5}, Moment{"LevelUp", 3, 8.2}),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
