#pragma once

#include "engine/render/TextStyle.h"
#include "engine/render/TextureAtlas.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine
{

/// A text set in one font and size: where each glyph's picture goes, in pixels from the text's
/// top-left corner, y down.
struct TextLayout
{
    struct PlacedGlyph
    {
        const Texture* Picture;
        int X;
        int Y;
    };
    int Width = 0;
    int Height = 0;
    std::vector<PlacedGlyph> Glyphs;
};

/// The font files text is set in.
struct FontFiles
{
    std::filesystem::path Regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path Bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

/// The textures of one SDL renderer: pictures loaded from the content folder and the glyphs of
/// the fonts and sizes texts are set in (white, tinted when drawn), both kept for the
/// renderer's life on the pages of one atlas (a picture too large for a page gets a texture
/// of its own), and the layouts of texts (freed when a text has not been drawn for a while,
/// so changing labels do not pile up). A file or font that fails to load is reported once and
/// then drawn as nothing.
class TextureCache
{
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot, FontFiles fonts);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The picture at a path under the content folder (an absolute path is taken as it is),
    /// or null when it cannot be loaded.
    const Texture* Image(const std::string& path);
    /// Where the glyphs of a text go, lines split at '\n' and aligned by the style's column, or
    /// null for an empty text or a font that cannot be opened.
    const TextLayout* Text(std::string_view text, const TextStyle& style);

    /// Opens the font of a style now, unless it is open already, and puts the glyphs of the
    /// characters (UTF-8) on the atlas: what Text will need, made ahead of the frame that first
    /// sets a text in it. Glyphs first needed later are made then.
    void OpenFont(const TextStyle& style, std::string_view characters);

    /// Ends a drawn frame: frees the layouts of texts not drawn in the last TextKeepFrames frames.
    void EndFrame();

    static constexpr int TextKeepFrames = 120;

private:
    struct TextEntry
    {
        TextLayout Layout;
        long LastUsed = 0;
    };
    // A glyph's picture (trimmed to its ink) and where it goes from the pen and the line's top.
    struct Glyph
    {
        Texture Picture;
        int X = 0;
        int Y = 0;
        int Advance = 0;
        int Left = 0; // how far its ink reaches left of the pen (negative) or starts right of it
        bool Ink = false;
    };

    TTF_Font* Font(int size, bool bold);
    const Glyph& GlyphOf(TTF_Font* font, int fontKey, std::uint32_t codePoint);
    /// Lays the text out in the font; false when a line cannot be measured (logged).
    bool Lay(std::string_view text, TTF_Font* font, int fontKey, int column, TextLayout& layout);
    /// The picture of a surface, on the atlas or as a texture of its own; a null handle on failure.
    Texture Place(SDL_Surface* surface);

    SDL_Renderer* _renderer;
    std::filesystem::path _contentRoot;
    FontFiles _fonts;
    TextureAtlas _atlas;
    std::unordered_map<std::string, Texture> _images; // a failed load is kept as a null handle
    std::unordered_map<int, TTF_Font*> _fontsBySize;  // key: size * 2 + bold; a failed open is kept as null
    std::unordered_map<std::uint64_t, Glyph> _glyphs; // key: the font's key, then the code point
    std::vector<SDL_Texture*> _ownTextures;           // pictures too large for the atlas
    std::unordered_map<std::string, TextEntry> _texts;
    std::string _textKey; // scratch for the key of the text being looked up
    long _frame = 0;
};

} // namespace engine
