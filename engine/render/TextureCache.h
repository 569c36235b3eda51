#pragma once

#include "engine/render/TextStyle.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine
{

/// A texture of the current render target with its size in pixels.
struct Texture
{
    SDL_Texture* Handle = nullptr;
    int Width = 0;
    int Height = 0;
};

/// The font files text is set in.
struct FontFiles
{
    std::filesystem::path Regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path Bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

/// The textures of one SDL renderer: pictures loaded from the content folder (kept for the
/// renderer's life) and rendered texts (white, tinted when drawn; freed when a text has not
/// been drawn for a while, so changing labels do not pile up). A file or font that fails to
/// load is reported once and then drawn as nothing.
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
    /// The text rendered in white, lines split at '\n' and aligned by the style's column, or
    /// null for an empty text or a font that cannot be opened.
    const Texture* Text(std::string_view text, const TextStyle& style);

    /// Opens the font of a style now, unless it is open already: what Text will need, loaded
    /// ahead of the frame that first sets a text in it.
    void OpenFont(const TextStyle& style);

    /// Ends a drawn frame: frees text textures not drawn in the last TextKeepFrames frames.
    void EndFrame();

    static constexpr int TextKeepFrames = 120;

private:
    struct TextEntry
    {
        Texture Tex;
        long LastUsed = 0;
    };

    TTF_Font* Font(int size, bool bold);

    SDL_Renderer* _renderer;
    std::filesystem::path _contentRoot;
    FontFiles _fonts;
    std::unordered_map<std::string, Texture> _images; // a failed load is kept as a null handle
    std::unordered_map<int, TTF_Font*> _fontsBySize;  // key: size * 2 + bold; a failed open is kept as null
    std::unordered_map<std::string, TextEntry> _texts;
    std::string _textKey; // scratch for the key of the text being looked up
    long _frame = 0;
};

} // namespace engine
