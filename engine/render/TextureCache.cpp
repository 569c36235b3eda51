#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <optional>

namespace engine
{
namespace
{
// Font sizes outside this range are clamped: FreeType refuses 0 and huge sizes waste memory.
constexpr int MinFontSize = 1;
constexpr int MaxFontSize = 512;
constexpr std::uint32_t Replacement = 0xFFFD;

// The code point starting at `at` in UTF-8 text, moving `at` past it; a malformed sequence
// reads as one replacement character per byte.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
    {
        return lead;
    }
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + static_cast<std::size_t>(length - 1) > text.size())
    {
        return Replacement;
    }
    std::uint32_t code = lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i - 1)]);
        if ((next & 0xC0) != 0x80)
        {
            return Replacement;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms and surrogates are not characters.
    static constexpr std::uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
    {
        return Replacement;
    }
    at += static_cast<std::size_t>(length - 1);
    return code;
}

// The smallest rectangle holding every pixel of an ARGB8888 surface that is not clear.
SDL_Rect InkOf(const SDL_Surface& surface)
{
    int left = surface.w;
    int right = -1;
    int top = surface.h;
    int bottom = -1;
    for (int y = 0; y < surface.h; ++y)
    {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
        {
            if ((row[x] >> 24) != 0)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}
} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot, FontFiles fonts)
    : _renderer(renderer), _contentRoot(std::move(contentRoot)), _fonts(std::move(fonts)), _atlas(renderer)
{
    // TTF_Init counts its calls, so every cache may init and quit on its own.
    if (TTF_Init() != 0)
    {
        Log::Error(std::string("Text cannot be drawn: TTF_Init failed: ") + TTF_GetError());
    }
}

TextureCache::~TextureCache()
{
    for (SDL_Texture* texture : _ownTextures)
    {
        SDL_DestroyTexture(texture);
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

Texture TextureCache::Place(SDL_Surface* surface)
{
    if (std::optional<Texture> onPage = _atlas.Add(*surface))
    {
        return *onPage;
    }
    Texture own;
    own.Handle = SDL_CreateTextureFromSurface(_renderer, surface);
    if (own.Handle != nullptr)
    {
        own.Width = surface->w;
        own.Height = surface->h;
        SDL_SetTextureBlendMode(own.Handle, SDL_BLENDMODE_BLEND);
        _ownTextures.push_back(own.Handle);
    }
    return own;
}

const Texture* TextureCache::Image(const std::string& path)
{
    auto it = _images.find(path);
    if (it == _images.end())
    {
        std::filesystem::path file =
            std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : _contentRoot / path;
        Texture tex;
        if (SDL_Surface* loaded = IMG_Load(file.c_str()))
        {
            if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0))
            {
                tex = Place(argb);
                SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(loaded);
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
    // Size and weight share one number: 24 regular is 48 and 24 bold is 49.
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
        // A null font is kept too, so a file that cannot be opened is tried once per size and
        // weight.
        it = _fontsBySize.emplace(key, font).first;
    }
    return it->second;
}

void TextureCache::OpenFont(const TextStyle& style, std::string_view characters)
{
    const int size = std::clamp(style.Size, MinFontSize, MaxFontSize);
    if (TTF_Font* font = Font(size, style.Bold))
    {
        for (std::size_t at = 0; at < characters.size();)
        {
            const std::uint32_t c = NextCodePoint(characters, at);
            if (c >= ' ') // line breaks and other controls are never drawn
            {
                GlyphOf(font, size * 2 + (style.Bold ? 1 : 0), c);
            }
        }
    }
}

const TextureCache::Glyph& TextureCache::GlyphOf(TTF_Font* font, int fontKey, std::uint32_t codePoint)
{
    const std::uint64_t key = (static_cast<std::uint64_t>(fontKey) << 32) | codePoint;
    auto it = _glyphs.find(key);
    if (it != _glyphs.end())
    {
        return it->second;
    }
    Glyph glyph;
    int minX = 0;
    TTF_GlyphMetrics32(font, codePoint, &minX, nullptr, nullptr, nullptr, &glyph.Advance);
    glyph.Left = minX;
    // Rendered alone, a glyph's pen starts at the picture's left edge, or further right when its
    // ink reaches left of the pen; the picture's top is the line's top.
    if (SDL_Surface* alone = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255}))
    {
        const SDL_Rect ink = InkOf(*alone);
        if (ink.w > 0)
        {
            SDL_Surface* trimmed = SDL_CreateRGBSurfaceWithFormatFrom(
                static_cast<Uint8*>(alone->pixels) + ink.y * alone->pitch + ink.x * 4, ink.w, ink.h, 32, alone->pitch,
                SDL_PIXELFORMAT_ARGB8888);
            if (trimmed != nullptr)
            {
                glyph.Picture = Place(trimmed);
                SDL_FreeSurface(trimmed);
            }
            glyph.X = ink.x - std::max(0, -minX);
            glyph.Y = ink.y;
            glyph.Ink = glyph.Picture.Handle != nullptr;
        }
        SDL_FreeSurface(alone);
    }
    return _glyphs.emplace(key, glyph).first->second;
}

bool TextureCache::Lay(std::string_view text, TTF_Font* font, int fontKey, int column, TextLayout& layout)
{
    // As SDL_ttf sets a wrapped text: the lines' widest measure across, each line a line skip
    // below the last, aligned by the column.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;)
    {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
        {
            break;
        }
        start = end + 1;
    }
    std::vector<int> widths;
    std::string line;
    for (std::string_view l : lines)
    {
        line.assign(l);
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0)
        {
            Log::Error("Text '" + std::string(text) + "' cannot be measured: " + TTF_GetError());
            return false;
        }
        widths.push_back(w);
        layout.Width = std::max(layout.Width, w);
    }
    const int skip = TTF_FontLineSkip(font);
    layout.Height = std::max(TTF_FontHeight(font), skip) + skip * static_cast<int>(lines.size() - 1);
    layout.Glyphs.clear();
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const int offset = column == 2 ? layout.Width - widths[i] : column == 1 ? layout.Width / 2 - widths[i] / 2 : 0;
        const std::size_t first = layout.Glyphs.size();
        // Glyphs follow each other by their advances alone, unkerned, as the desktop's font
        // library sets them: the same picture on every platform.
        int pen = 0;
        int leftmost = 0;
        for (std::size_t at = 0; at < lines[i].size();)
        {
            const std::uint32_t c = NextCodePoint(lines[i], at);
            const Glyph& glyph = GlyphOf(font, fontKey, c);
            leftmost = std::min(leftmost, pen + glyph.Left);
            if (glyph.Ink)
            {
                layout.Glyphs.push_back({&glyph.Picture, offset + pen + glyph.X, skip * static_cast<int>(i) + glyph.Y});
            }
            pen += glyph.Advance;
        }
        // A line whose ink starts left of its pen is moved right by that much, as SDL_ttf does.
        for (std::size_t g = first; g < layout.Glyphs.size(); ++g)
        {
            layout.Glyphs[g].X -= leftmost;
        }
    }
    return true;
}

const TextLayout* TextureCache::Text(std::string_view text, const TextStyle& style)
{
    if (text.empty())
    {
        return nullptr;
    }
    int size = std::clamp(style.Size, MinFontSize, MaxFontSize);
    // The key is the text, a NUL, then size, weight and column (digits only, so keys cannot
    // collide). It is built in a member that keeps its capacity, so drawing a laid-out label
    // allocates nothing.
    _textKey.assign(text);
    _textKey += '\0';
    _textKey += std::to_string(size * 8 + (style.Bold ? 4 : 0) + style.Column());
    auto it = _texts.find(_textKey);
    if (it == _texts.end())
    {
        TTF_Font* font = Font(size, style.Bold);
        TextEntry entry;
        if (font == nullptr || !Lay(text, font, size * 2 + (style.Bold ? 1 : 0), style.Column(), entry.Layout))
        {
            return nullptr;
        }
        it = _texts.emplace(_textKey, std::move(entry)).first;
    }
    it->second.LastUsed = _frame;
    return &it->second.Layout;
}

void TextureCache::EndFrame()
{
    ++_frame;
    for (auto it = _texts.begin(); it != _texts.end();)
    {
        if (_frame - it->second.LastUsed > TextKeepFrames)
        {
            it = _texts.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

} // namespace engine
