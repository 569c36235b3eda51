#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>

namespace engine
{
namespace
{
// Font sizes outside this range are clamped: FreeType refuses 0 and huge sizes waste memory.
constexpr int MinFontSize = 1;
constexpr int MaxFontSize = 512;

Texture MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface)
{
    Texture tex;
    tex.Handle = SDL_CreateTextureFromSurface(renderer, surface);
    if (tex.Handle != nullptr)
    {
        tex.Width = surface->w;
        tex.Height = surface->h;
        SDL_SetTextureBlendMode(tex.Handle, SDL_BLENDMODE_BLEND);
    }
    return tex;
}
} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot, FontFiles fonts)
    : _renderer(renderer), _contentRoot(std::move(contentRoot)), _fonts(std::move(fonts))
{
    // TTF_Init counts its calls, so every cache may init and quit on its own.
    if (TTF_Init() != 0)
    {
        Log::Error(std::string("Text cannot be drawn: TTF_Init failed: ") + TTF_GetError());
    }
}

TextureCache::~TextureCache()
{
    for (auto& [key, entry] : _texts)
    {
        SDL_DestroyTexture(entry.Tex.Handle);
    }
    for (auto& [path, tex] : _images)
    {
        if (tex.Handle != nullptr)
        {
            SDL_DestroyTexture(tex.Handle);
        }
    }
    for (auto& [key, font] : _fontsBySize)
    {
        if (font != nullptr)
        {
            TTF_CloseFont(font);
        }
    }
    TTF_Quit();
}

const Texture* TextureCache::Image(const std::string& path)
{
    auto it = _images.find(path);
    if (it == _images.end())
    {
        std::filesystem::path file =
            std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : _contentRoot / path;
        Texture tex;
        if (SDL_Surface* surface = IMG_Load(file.c_str()))
        {
            tex = MakeTexture(_renderer, surface);
            SDL_FreeSurface(surface);
        }
        if (tex.Handle == nullptr)
        {
            Log::Error("Image '" + file.string() + "' cannot be loaded (expected " + PictureFile +
                       "): " + IMG_GetError() + "; it is drawn as nothing");
        }
        it = _images.emplace(path, tex).first;
    }
    return it->second.Handle != nullptr ? &it->second : nullptr;
}

TTF_Font* TextureCache::Font(int size, bool bold)
{
    int key = size * 2 + (bold ? 1 : 0);
    auto it = _fontsBySize.find(key);
    if (it == _fontsBySize.end())
    {
        const std::filesystem::path& file = bold ? _fonts.Bold : _fonts.Regular;
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        if (font == nullptr)
        {
            Log::Error("Font '" + file.string() + "' cannot be opened at size " + std::to_string(size) +
                       " (expected a TrueType file): " + TTF_GetError() + "; texts in it are drawn as nothing");
        }
        it = _fontsBySize.emplace(key, font).first;
    }
    return it->second;
}

void TextureCache::OpenFont(const TextStyle& style)
{
    Font(std::clamp(style.Size, MinFontSize, MaxFontSize), style.Bold);
}

const Texture* TextureCache::Text(std::string_view text, const TextStyle& style)
{
    if (text.empty())
    {
        return nullptr;
    }
    int size = std::clamp(style.Size, MinFontSize, MaxFontSize);
    // The key is the text, a NUL, then size, weight and column (digits only, so keys cannot
    // collide). The NUL makes the key's c_str() the text alone, ready for the renderer. The
    // key is built in a member that keeps its capacity, so drawing a cached label allocates
    // nothing.
    _textKey.assign(text);
    _textKey += '\0';
    _textKey += std::to_string(size * 8 + (style.Bold ? 4 : 0) + style.Column());
    auto it = _texts.find(_textKey);
    if (it == _texts.end())
    {
        TTF_Font* font = Font(size, style.Bold);
        if (font == nullptr)
        {
            return nullptr;
        }
        static constexpr int Aligns[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
        TTF_SetFontWrappedAlign(font, Aligns[style.Column()]);
        // A wrap length of 0 breaks lines only at '\n'.
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, _textKey.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (surface == nullptr)
        {
            Log::Error("Text '" + std::string(text) + "' cannot be rendered: " + TTF_GetError());
            return nullptr;
        }
        Texture tex = MakeTexture(_renderer, surface);
        SDL_FreeSurface(surface);
        if (tex.Handle == nullptr)
        {
            Log::Error("Text '" + std::string(text) + "' cannot be made a texture: " + SDL_GetError());
            return nullptr;
        }
        it = _texts.emplace(_textKey, TextEntry{tex, _frame}).first;
    }
    it->second.LastUsed = _frame;
    return &it->second.Tex;
}

void TextureCache::EndFrame()
{
    ++_frame;
    for (auto it = _texts.begin(); it != _texts.end();)
    {
        if (_frame - it->second.LastUsed > TextKeepFrames)
        {
            SDL_DestroyTexture(it->second.Tex.Handle);
            it = _texts.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

} // namespace engine
