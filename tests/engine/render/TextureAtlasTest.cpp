/*
 * Checks that pictures packed into shared atlas pages keep their pixels apart, and that oversized
 * ones are refused. Each test gets an atlas on a software renderer that draws into a surface in
 * memory, so a page can be copied there and read back pixel by pixel. The main test adds its
 * pictures first and reads them back afterwards, so damage done to an earlier picture by a later
 * one shows.
 */
#include "engine/render/TextureAtlas.h"

#include <SDL.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace
{
using engine::Texture;
using engine::TextureAtlas;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// ARGB8888 lets the value be written and later compared unchanged. The returned pointer owns the
// surface, so a temporary passed as *Solid(...) is freed once Add has returned.
SurfacePtr Solid(int w, int h, Uint32 argb)
{
    SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface};
    SDL_FillRect(s.get(), nullptr, argb);
    return s;
}

class TextureAtlasTest : public ::testing::Test
{
protected:
    // Misplaced copies a part with up to one more pixel on each side, so the target must hold at
    // least LargestPicture + 2 each way.
    static constexpr int TargetSize = TextureAtlas::LargestPicture + 8;

    void SetUp() override
    {
        _target = SDL_CreateRGBSurfaceWithFormat(0, TargetSize, TargetSize, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(_target, nullptr);
        _renderer = SDL_CreateSoftwareRenderer(_target);
        ASSERT_NE(_renderer, nullptr);
        _atlas = std::make_unique<TextureAtlas>(_renderer);
    }
    void TearDown() override
    {
        // Destroying an SDL renderer also destroys its textures, so the atlas goes first; the
        // surface the renderer draws into goes last.
        _atlas.reset();
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_target);
    }

    // Copies a part of a page, and the pixel round it where the page has one, onto the cleared
    // target, unblended, and counts the pixels of the part that are not the colour and those
    // round it that are not clear (a filtered sample there would take in a neighbour).
    std::pair<int, int> Misplaced(SDL_Texture* page, SDL_Rect part, Uint32 argb)
    {
        SDL_FillRect(_target, nullptr, 0);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        // A part 7 wide at x = 10 gives left 9 and right 18, so 9 columns are copied; a part at x
        // = 0 has no column before it.
        const int left = std::max(0, part.x - 1);
        const int top = std::max(0, part.y - 1);
        const int right = std::min(TextureAtlas::PageSize, part.x + part.w + 1);
        const int bottom = std::min(TextureAtlas::PageSize, part.y + part.h + 1);
        const SDL_Rect from{left, top, right - left, bottom - top};
        const SDL_Rect to{0, 0, from.w, from.h};
        SDL_RenderCopy(_renderer, page, &from, &to);
        // SDL may hold the copy in a queue; the flush makes it reach the surface before the pixels
        // are read.
        SDL_RenderFlush(_renderer);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        int wrong = 0;
        int spilled = 0;
        for (int y = 0; y < from.h; ++y)
        {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(_target->pixels) + y * _target->pitch);
            for (int x = 0; x < from.w; ++x)
            {
                const int pageX = left + x;
                const int pageY = top + y;
                const bool inside =
                    pageX >= part.x && pageX < part.x + part.w && pageY >= part.y && pageY < part.y + part.h;
                wrong += inside && row[x] != argb ? 1 : 0;
                spilled += !inside && row[x] != 0 ? 1 : 0;
            }
        }
        return {wrong, spilled};
    }

    SDL_Surface* _target = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<TextureAtlas> _atlas;
};

TEST_F(TextureAtlasTest, PicturesKeepTheirPixelsApartOnPagesFilledInShelves)
{
    // Wide, tall, tiny and the largest pictures in turn, enough for a second page.
    const SDL_Point sizes[] = {{250, 40}, {30, 250}, {7, 9}, {TextureAtlas::LargestPicture, 200}};
    std::vector<std::pair<Texture, Uint32>> placed;
    for (Uint32 i = 0; i < 240; ++i)
    {
        const SDL_Point size = sizes[i % 4];
        // Picture 0 gets 0xFF102030 and picture 1 gets 0xFF112335. From i = 238 the sum carries
        // past 24 bits, but into alpha bits that are set already, so the pictures stay opaque and
        // their colours distinct.
        const Uint32 colour = 0xFF000000u | (i * 0x010305u + 0x102030u);
        const std::optional<Texture> tex = _atlas->Add(*Solid(size.x, size.y, colour));
        ASSERT_TRUE(tex) << "picture " << i;
        EXPECT_TRUE(tex->InAtlas);
        EXPECT_EQ(tex->Width, size.x);
        EXPECT_EQ(tex->Height, size.y);
        EXPECT_FLOAT_EQ(tex->U1 - tex->U0, static_cast<float>(size.x) / TextureAtlas::PageSize);
        EXPECT_FLOAT_EQ(tex->V0 * TextureAtlas::PageSize, static_cast<float>(tex->Y));
        placed.push_back({*tex, colour});
    }
    EXPECT_GE(_atlas->PageCount(), 2);
    std::set<SDL_Texture*> pages;
    for (const auto& [tex, colour] : placed)
    {
        pages.insert(tex.Handle);
        const auto [wrong, spilled] = Misplaced(tex.Handle, {tex.X, tex.Y, tex.Width, tex.Height}, colour);
        EXPECT_EQ(wrong, 0) << "at " << tex.X << ", " << tex.Y;
        EXPECT_EQ(spilled, 0);
    }
    // Fails if a counted page holds none of the pictures, or if a handle belongs to no counted
    // page.
    EXPECT_EQ(pages.size(), static_cast<std::size_t>(_atlas->PageCount()));
    // Every page's white pixels, where plain fills take their colour.
    for (SDL_Texture* page : pages)
    {
        // The white point is taken as a corner between pixels, and the 2 x 2 block round it must
        // be white. The spill count is left out here.
        const int u = static_cast<int>(TextureAtlas::WhiteU * TextureAtlas::PageSize);
        const int v = static_cast<int>(TextureAtlas::WhiteV * TextureAtlas::PageSize);
        EXPECT_EQ(Misplaced(page, {u - 1, v - 1, 2, 2}, 0xFFFFFFFFu).first, 0);
    }
}

TEST_F(TextureAtlasTest, PicturesLargerThanAPageTakesAreLeftToTexturesOfTheirOwn)
{
    // One pixel too many in either direction is enough for a refusal, and no page is made for it.
    EXPECT_FALSE(_atlas->Add(*Solid(TextureAtlas::LargestPicture + 1, 10, 0xFFFFFFFFu)));
    EXPECT_FALSE(_atlas->Add(*Solid(10, TextureAtlas::LargestPicture + 1, 0xFFFFFFFFu)));
    EXPECT_EQ(_atlas->PageCount(), 0);
}

} // namespace
