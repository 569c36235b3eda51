#pragma once

#include "engine/core/Affine2D.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/Shape.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureCache.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Color;
struct SDL_FPoint;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{

/// Draws filled shapes, pictures and text on one render target. Every coordinate is in
/// screen pixels with the origin at the bottom-left and y up (the input's convention); the
/// painter scales them to the target's real pixels (see ScreenFit) and flips to SDL's
/// top-left origin itself. Texts are set at the real pixel size, so they stay sharp on a
/// high-density target. Alpha blends over what is already drawn.
/// Two ways to fill: with a surface in memory, plain fills are cut into rows of pixels written
/// straight into it; through a renderer (a window's graphics card), every fill becomes
/// triangles with a feathered edge a pixel wide, gathered with pictures and texts into one
/// renderer call (positions, colours and texture coordinates side by side, 16-bit indices) until
/// the texture changes. Filling in memory, upright pictures go through SDL's blit. A painter
/// lives as long as its target, so its scratch buffers are reused frame after frame.
class Painter
{
public:
    /// Draws through the renderer onto a target of the fit's real pixel size; an off-screen
    /// ARGB8888 surface behind it, when given, is filled directly for speed.
    Painter(SDL_Renderer* renderer, SDL_Surface* surface, TextureCache& textures, const ScreenFit& fit);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// The target took a new size (a window was resized or moved to another display).
    void SetFit(const ScreenFit& fit);
    /// Draws what is still gathered; call at the end of each frame, before it is read or shown.
    void Finish();
    /// The bytes of vertices and indices handed to the renderer since the last call (0 when
    /// filling in memory), and the renderer's draw calls among them.
    std::size_t TakeGeometryBytes();
    int TakeDrawCalls();
    /// The whole target in screen pixels (a little larger than the screen where its size in
    /// screen pixels was rounded): what is drawn outside it is never seen.
    Rect Area() const;

    /// Fills the whole target with the colour, made opaque.
    void Clear(Color color);
    /// Fills the whole target with a vertical gradient from top to bottom, made opaque.
    void Clear(Color top, Color bottom);
    /// Fills a convex polygon given in either winding: the pixels whose centres lie inside.
    void FillPolygon(std::span<const Vector2> points, Color color);
    /// The same with a vertical gradient over the polygon's height on the screen: top colour
    /// on its highest row, bottom colour on its lowest (light from above, whatever the pose).
    void FillPolygon(std::span<const Vector2> points, Color top, Color bottom);
    /// The same with a colour per vertex, blended across the polygon.
    void FillPolygon(std::span<const Vector2> points, std::span<const Color> colors);
    void FillRect(const Rect& rect, Color color);
    void FillRoundedRect(const Rect& rect, float radius, Color color);
    void FillCircle(Vector2 centre, float radius, Color color);

    /// Draws a shape over a local rectangle placed by the pose (a picture for Image shapes).
    /// A shade above 0 lights the top of the shape and darkens its bottom by that fraction.
    void DrawShape(const ShapeDescription& shape, const Rect& local, const Affine2D& pose, Color color,
                   float shade = 0.0f);
    /// Fills the shape grown by width local units on every side: drawn before the shape, it
    /// leaves an outline of that width around it. With bandOnly (for a see-through shape, which
    /// would show a filled outline through itself) only the band outside the shape is filled.
    void DrawShapeOutline(const ShapeDescription& shape, const Rect& local, const Affine2D& pose, float width,
                          Color color, bool bandOnly = false);
    /// Sets a text inside a local rectangle placed by the pose, its font size in local units,
    /// positioned by the style's anchor. The text may overflow the rectangle.
    void DrawText(std::string_view text, const TextStyle& style, const Rect& local, const Affine2D& pose, Color color);
    /// Opens the font DrawText will set this style in, at the target's real pixel size.
    void OpenFont(const TextStyle& style, std::string_view characters);

private:
    TextStyle RealStyle(const TextStyle& style) const;
    /// A screen point in the target's real pixels, still with the origin at the bottom-left.
    Vector2 ToPixels(Vector2 p) const { return {p.x * _fit.Scale, p.y * _fit.Scale + _lift}; }
    /// Draws a texture over a local rectangle placed by the pose, multiplied by the tint, moved
    /// onto whole pixels when upright and wholePixels is set: through a renderer as two
    /// triangles of the batch, filling in memory an upright one as a blit.
    void DrawTexture(const Texture& texture, const Rect& local, const Affine2D& pose, Color tint,
                     bool wholePixels = false);
    /// Cuts the polygon (screen pixels) into runs of whole pixels, one run per row, into the span buffer;
    /// joinRows merges runs of equal extent on consecutive rows (only for a flat colour).
    /// Returns the first row and the end row covered.
    std::pair<int, int> Rasterise(std::span<const Vector2> points, bool joinRows);
    /// Fills a polygon (screen pixels) with smooth edges straight into the off-screen surface,
    /// coloured from top on its first row to bottom on its last: each edge pixel is blended by
    /// the share of it the polygon covers.
    void FillSmooth(std::span<const Vector2> points, SDL_Color top, SDL_Color bottom);
    /// Puts the shape's outline, grown by `grow` local units when above 0, in screen points.
    void PlaceShape(const ShapeDescription& shape, const Rect& local, const Affine2D& pose, float grow);
    /// Fills the spans with a colour interpolated by row, from top on firstRow to bottom on lastRow.
    void FillSpans(SDL_Color top, SDL_Color bottom, int firstRow, int lastRow);
    /// Writes the spans straight into the off-screen surface.
    void WriteSpans(SDL_Color top, SDL_Color bottom, int firstRow, int lastRow);
    /// Through a renderer: gathers a convex polygon (screen pixels) coloured from top to bottom
    /// as triangles, with a feathered edge when smooth.
    void Gather(std::span<const Vector2> points, SDL_Color top, SDL_Color bottom, bool smooth);
    /// Gathers a convex polygon (screen points) as a fan, a colour per corner (the last for
    /// the rest) and, with a texture, the texture's coordinates per corner.
    void GatherFan(std::span<const Vector2> points, std::span<const SDL_Color> colors, const Texture* texture,
                   std::span<const SDL_FPoint> uvs);
    /// Makes room in the batch for that many corners drawn with the texture (null for a plain
    /// fill), drawing what is gathered first when it draws another texture or would overflow
    /// 16-bit indices. Returns the index of the first new corner.
    std::uint16_t Batch(const Texture* texture, std::size_t corners);
    /// Adds a corner to the batch (the texture coordinate only when it draws a texture; plain
    /// fills give the atlas's white pixel).
    void AddCorner(SDL_FPoint at, SDL_Color color, SDL_FPoint uv);
    /// Draws what is gathered, in one call.
    void DrawGathered();
    /// Blends only what is translucent: SDL's software renderer fills opaque shapes directly
    /// but routes blended triangles through a temporary surface, several times slower.
    void SetBlending(bool translucent);

    struct Buffers; // vertex, index, row and span scratch, kept out of this header
    static constexpr std::size_t MaxBatchCorners = 65535;
    static constexpr std::size_t LargestPlainBatchToTexture = 4096;

    SDL_Renderer* _renderer;
    SDL_Surface* _surface;
    TextureCache& _textures;
    ScreenFit _fit;
    float _lift; // the target's height in real pixels beyond the screen's scaled height
    // Scratch reused by every call, so drawing a frame allocates only while it grows.
    std::unique_ptr<Buffers> _buffers;
    std::vector<Vector2> _outline;
    std::vector<Vector2> _pixels; // the polygon being cut into runs, in real pixels
    int _blending = -1;           // the draw blend mode last set: 0 none, 1 blend, -1 unknown
    std::size_t _geometryBytes = 0;
    int _drawCalls = 0;
};

} // namespace engine
