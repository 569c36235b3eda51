#pragma once

#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{

/// A texture of the current render target, or the part of one that holds a picture, with
/// the picture's size in pixels and where it lies in the texture, in pixels and as texture
/// coordinates (0 to 1 across the whole texture).
struct Texture
{
    SDL_Texture* Handle = nullptr;
    int Width = 0;
    int Height = 0;
    int X = 0; ///< the picture's top-left pixel in the texture
    int Y = 0;
    float U0 = 0.0f; ///< the picture's left and top edges as texture coordinates
    float V0 = 0.0f;
    float U1 = 1.0f; ///< and its right and bottom edges
    float V1 = 1.0f;
    bool InAtlas = false; ///< on a page of a TextureAtlas, with its white pixels
};

/// Small pictures (glyphs, key pictures) packed into a few large textures, the pages, so that
/// a renderer draws many of them, and plain fills beside them, in one call: every page has a
/// block of white pixels at its top-left corner that plain fills take their colour from. Pages
/// are filled in shelves, left to right, and kept for the renderer's life; a picture that
/// does not fit on the last page starts a new one.
class TextureAtlas
{
public:
    static constexpr int PageSize = 2048;
    /// The largest picture put on a page, each way; larger ones get textures of their own.
    static constexpr int LargestPicture = PageSize / 4;

    explicit TextureAtlas(SDL_Renderer* renderer);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Copies an ARGB8888 picture onto a page. None when it is larger than LargestPicture, or
    /// when a new page cannot be made (logged).
    std::optional<Texture> Add(const SDL_Surface& picture);
    /// The texture coordinates of a white pixel on every page.
    static constexpr float WhiteU = 2.0f / PageSize;
    static constexpr float WhiteV = 2.0f / PageSize;
    int PageCount() const { return static_cast<int>(_pages.size()); }

private:
    struct Page
    {
        SDL_Texture* Handle = nullptr;
        int ShelfTop = 0; // the shelf being filled: its top row, height and next free column
        int ShelfHeight = 0;
        int NextX = 0;
    };
    bool AddPage();

    SDL_Renderer* _renderer;
    std::vector<Page> _pages;
};

} // namespace engine
