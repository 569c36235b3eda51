#include "engine/render/TextureAtlas.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <string>

namespace engine
{
namespace
{
// The white block in each page's top-left corner, and the clear pixel kept round every picture
// so that a filtered sample never takes in its neighbour.
constexpr int WhiteBlock = 4;
constexpr int Gap = 1;
} // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer) : _renderer(renderer) {}

TextureAtlas::~TextureAtlas()
{
    for (Page& page : _pages)
    {
        SDL_DestroyTexture(page.Handle);
    }
}

bool TextureAtlas::AddPage()
{
    SDL_Texture* handle =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PageSize, PageSize);
    if (handle == nullptr)
    {
        Log::Error(std::string("A texture atlas page cannot be made: ") + SDL_GetError() +
                   "; its pictures get textures of their own");
        return false;
    }
    // A new texture's pixels are undefined: the page starts clear, a band of rows at a time,
    // with its white block.
    constexpr int Band = 64;
    std::vector<Uint32> pixels(static_cast<std::size_t>(PageSize) * Band, 0);
    for (int top = 0; top < PageSize; top += Band)
    {
        const SDL_Rect rows{0, top, PageSize, Band};
        SDL_UpdateTexture(handle, &rows, pixels.data(), PageSize * static_cast<int>(sizeof(Uint32)));
    }
    for (int y = 0; y < WhiteBlock; ++y)
    {
        std::fill_n(pixels.begin() + y * PageSize, WhiteBlock, 0xFFFFFFFFu);
    }
    const SDL_Rect white{0, 0, WhiteBlock, WhiteBlock};
    SDL_UpdateTexture(handle, &white, pixels.data(), PageSize * static_cast<int>(sizeof(Uint32)));
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    _pages.push_back({handle, 0, WhiteBlock, WhiteBlock + Gap});
    return true;
}

std::optional<Texture> TextureAtlas::Add(const SDL_Surface& picture)
{
    const int w = picture.w;
    const int h = picture.h;
    if (w > LargestPicture || h > LargestPicture || w <= 0 || h <= 0)
    {
        return std::nullopt;
    }
    Page* page = _pages.empty() ? nullptr : &_pages.back();
    if (page != nullptr && page->NextX + w > PageSize)
    {
        // The next shelf, under the tallest picture of this one.
        page->ShelfTop += page->ShelfHeight + Gap;
        page->ShelfHeight = 0;
        page->NextX = 0;
    }
    if (page == nullptr || page->ShelfTop + h > PageSize)
    {
        if (!AddPage())
        {
            return std::nullopt;
        }
        page = &_pages.back();
    }
    const SDL_Rect where{page->NextX, page->ShelfTop, w, h};
    SDL_UpdateTexture(page->Handle, &where, picture.pixels, picture.pitch);
    page->NextX += w + Gap;
    page->ShelfHeight = std::max(page->ShelfHeight, h);
    constexpr auto Size = static_cast<float>(PageSize);
    return Texture{page->Handle,
                   w,
                   h,
                   where.x,
                   where.y,
                   static_cast<float>(where.x) / Size,
                   static_cast<float>(where.y) / Size,
                   static_cast<float>(where.x + w) / Size,
                   static_cast<float>(where.y + h) / Size,
                   true};
}

} // namespace engine
