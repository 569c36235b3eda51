#include "engine/render/Painter.h"

#include "engine/core/Mathf.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace engine
{
namespace
{
Uint8 Channel(float v)
{
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(Color c)
{
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// The colour a share f of the way from the top to the bottom colour.
SDL_Color RowColorAt(SDL_Color top, SDL_Color bottom, float f)
{
    auto mix = [f](Uint8 a, Uint8 b)
    { return static_cast<Uint8>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * Mathf::Clamp01(f))); };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
}
} // namespace

namespace
{
// A polygon edge: its y range, a point of it and its dx/dy.
struct Edge
{
    float Low;
    float High;
    float X;
    float Y;
    float Slope;
};
} // namespace

struct Painter::Buffers
{
    std::vector<float> RowLeft; // per row of the polygon being cut, where its run starts and ends
    std::vector<float> RowRight;
    std::vector<SDL_Rect> Spans;
    std::vector<SDL_Rect> Grown; // an outline band's grown shape and the shape cut from it, a run a row
    std::vector<SDL_Rect> Cut;
    // Triangles gathered for one renderer call: their corners' positions (target pixels, y
    // down), colours and, when the batch draws a texture, texture coordinates, and the corners
    // of each triangle, 16 bits each.
    SDL_Texture* Texture = nullptr;
    std::vector<SDL_FPoint> Positions;
    std::vector<SDL_Color> Colors;
    std::vector<SDL_FPoint> Uvs;
    std::vector<Uint16> Indices;
    bool Translucent = false;
    bool OnPage = false;          // the texture is an atlas page
    std::vector<Vector2> Normals; // of the edges of the polygon being gathered
    std::vector<Vector2> Clipped;
    std::vector<SDL_Color> CornerColors; // of a polygon coloured per corner
    // Filling in memory with smooth edges: per sub-row of the polygon being filled, where it
    // starts and ends.
    std::vector<float> SubLeft;
    std::vector<float> SubRight;
};

namespace
{
// Where plain fills take their colour from in a batch drawing an atlas page.
constexpr SDL_FPoint White{TextureAtlas::WhiteU, TextureAtlas::WhiteV};

// Twice the signed area of a polygon.
float DoubleArea(std::span<const Vector2> points)
{
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// For each corner of a polygon with no repeated corners and that signed area (not 0), how it
// moves when each edge moves a unit out: along the mitre of its two edges, cut at two units
// for a sharp corner.
void CornerMitres(std::span<const Vector2> points, float area, std::vector<Vector2>& mitres)
{
    constexpr float LongestMitre = 2.0f;
    const std::size_t n = points.size();
    const float outward = area > 0.0f ? 1.0f : -1.0f;
    // Pixel coordinates are far from overflowing a plain square root.
    auto normal = [&](std::size_t i)
    {
        const Vector2 d = points[(i + 1) % n] - points[i];
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        return Vector2{outward * d.y / length, -outward * d.x / length};
    };
    mitres.resize(n);
    Vector2 previous = normal(n - 1);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vector2 next = normal(i);
        const Vector2 sum = previous + next;
        previous = next;
        const float squared = sum.x * sum.x + sum.y * sum.y;
        const Vector2 mitre = squared > 1e-6f ? sum * (2.0f / squared) : next;
        const float lengthSquared = mitre.x * mitre.x + mitre.y * mitre.y;
        mitres[i] =
            lengthSquared > LongestMitre * LongestMitre ? mitre * (LongestMitre / std::sqrt(lengthSquared)) : mitre;
    }
}

// Drops corners that repeat the one before (around the polygon): edges of no length have no
// direction.
void DropRepeatedCorners(std::vector<Vector2>& points)
{
    auto same = [](Vector2 a, Vector2 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) <= 1e-4f; };
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    while (points.size() > 1 && same(points.front(), points.back()))
    {
        points.pop_back();
    }
}

// Keeps the part of a convex polygon (y down) between the rows top and bottom; scratch is
// reused.
void ClipToRows(std::vector<Vector2>& points, std::vector<Vector2>& scratch, float top, float bottom)
{
    for (const bool upper : {true, false})
    {
        const float edge = upper ? top : bottom;
        auto inside = [&](Vector2 p) { return upper ? p.y >= edge : p.y <= edge; };
        scratch.clear();
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const Vector2 a = points[i];
            const Vector2 b = points[(i + 1) % points.size()];
            if (inside(a))
            {
                scratch.push_back(a);
            }
            if (inside(a) != inside(b))
            {
                const float t = (edge - a.y) / (b.y - a.y);
                scratch.push_back({a.x + (b.x - a.x) * t, edge});
            }
        }
        points.swap(scratch);
    }
}
} // namespace

Painter::Painter(SDL_Renderer* renderer, SDL_Surface* surface, TextureCache& textures, const ScreenFit& fit)
    : _renderer(renderer), _surface(surface), _textures(textures), _buffers(std::make_unique<Buffers>())
{
    SetFit(fit);
}

void Painter::SetFit(const ScreenFit& fit)
{
    _fit = fit;
    _lift = static_cast<float>(fit.PixelHeight) - static_cast<float>(fit.Height) * fit.Scale;
}

Rect Painter::Area() const
{
    return {0.0f, -_lift / _fit.Scale, static_cast<float>(_fit.PixelWidth) / _fit.Scale,
            static_cast<float>(_fit.PixelHeight) / _fit.Scale};
}

void Painter::SetBlending(bool translucent)
{
    int mode = translucent ? 1 : 0;
    if (mode != _blending)
    {
        SDL_SetRenderDrawBlendMode(_renderer, translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        _blending = mode;
    }
}

Painter::~Painter() = default;

void Painter::Finish()
{
    DrawGathered();
}

std::size_t Painter::TakeGeometryBytes()
{
    return std::exchange(_geometryBytes, 0);
}

int Painter::TakeDrawCalls()
{
    return std::exchange(_drawCalls, 0);
}

void Painter::Clear(Color color)
{
    Color opaque{color.r, color.g, color.b, 1.0f};
    if (_surface != nullptr)
    {
        FillRect(Area(), opaque);
        return;
    }
    DrawGathered();
    SDL_Color c = ToSdl(opaque);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
}

void Painter::Clear(Color top, Color bottom)
{
    top.a = 1.0f;
    bottom.a = 1.0f;
    if (top == bottom)
    {
        Clear(top);
        return;
    }
    Quad corners = Area().Corners();
    if (_surface == nullptr)
    {
        // Edge to edge of the target: a feathered edge would let the last frame show through.
        Gather(corners, ToSdl(top), ToSdl(bottom), false);
        return;
    }
    FillPolygon(corners, top, bottom);
}

void Painter::Gather(std::span<const Vector2> screenPoints, SDL_Color top, SDL_Color bottom, bool smooth)
{
    // The corners in the target's pixels, y down as SDL has them. Repeated corners would make
    // edges of no length, which have no direction.
    auto& at = _pixels;
    at.clear();
    const auto height = static_cast<float>(_fit.PixelHeight);
    for (Vector2 p : screenPoints)
    {
        Vector2 q = ToPixels(p);
        q.y = height - q.y;
        at.push_back(q);
    }
    // Cut at the target's top and bottom: a gradient runs over the rows that are seen, as
    // when filling in memory.
    ClipToRows(at, _buffers->Clipped, 0.0f, height);
    DropRepeatedCorners(at);
    const std::size_t n = at.size();
    if (n < 3)
    {
        return;
    }
    const float area = DoubleArea(at);
    float minY = at[0].y;
    float maxY = at[0].y;
    for (Vector2 p : at)
    {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A vertical gradient is linear in y, so colouring the corners colours every pixel.
    auto colourAt = [&](float y, bool solid)
    {
        SDL_Color c = RowColorAt(top, bottom, maxY > minY ? (y - minY) / (maxY - minY) : 0.0f);
        if (!solid)
        {
            c.a = 0;
        }
        return c;
    };
    const bool feathered = smooth && area != 0.0f;
    const auto base = Batch(nullptr, feathered ? 2 * n : n);
    auto& indices = _buffers->Indices;
    const auto count = static_cast<Uint16>(n);
    if (!feathered)
    {
        for (Vector2 p : at)
        {
            AddCorner({p.x, p.y}, colourAt(p.y, true), White);
        }
        for (Uint16 i = 1; i + 1 < count; ++i)
        {
            indices.insert(indices.end(), {base, static_cast<Uint16>(base + i), static_cast<Uint16>(base + i + 1)});
        }
        return;
    }
    // Each corner has a twin moved out along its mitre: the solid polygon inside, and a ring
    // from the full colour to none outside it. Solid up to the edge itself, so that shapes
    // laid side by side show no seam where their edges meet.
    constexpr float Feather = 0.8f; // pixels
    auto& mitres = _buffers->Normals;
    CornerMitres(at, area, mitres);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vector2 outer = at[i] + mitres[i] * Feather;
        AddCorner({at[i].x, at[i].y}, colourAt(at[i].y, true), White);
        AddCorner({outer.x, outer.y}, colourAt(at[i].y, false), White);
    }
    for (Uint16 i = 1; i + 1 < count; ++i)
    {
        indices.insert(indices.end(), {base, static_cast<Uint16>(base + 2 * i), static_cast<Uint16>(base + 2 * i + 2)});
    }
    for (Uint16 i = 0; i < count; ++i)
    {
        const auto in = static_cast<Uint16>(base + 2 * i);
        const auto next = static_cast<Uint16>(base + 2 * ((i + 1) % count));
        indices.insert(indices.end(), {in, static_cast<Uint16>(in + 1), static_cast<Uint16>(next + 1), in,
                                       static_cast<Uint16>(next + 1), next});
    }
}

std::uint16_t Painter::Batch(const Texture* texture, std::size_t corners)
{
    auto& batch = *_buffers;
    SDL_Texture* handle = texture != nullptr ? texture->Handle : nullptr;
    // Plain fills join a batch drawing an atlas page (coloured by its white pixels), and a
    // page's pictures join a small batch of plain fills, which then takes texture coordinates
    // too. A large one (the world behind a screen's labels) is drawn first instead: its
    // corners' coordinates would cost more than a call.
    const bool plainOnPage = handle == nullptr && batch.OnPage;
    const bool pageOnPlain = batch.Texture == nullptr && texture != nullptr && texture->InAtlas &&
                             batch.Positions.size() < LargestPlainBatchToTexture;
    if (!batch.Indices.empty() && ((batch.Texture != handle && !plainOnPage && !pageOnPlain) ||
                                   batch.Positions.size() + corners > MaxBatchCorners))
    {
        DrawGathered();
    }
    if (batch.Texture == nullptr && handle != nullptr)
    {
        batch.Texture = handle;
        batch.OnPage = texture->InAtlas;
        batch.Uvs.assign(batch.Positions.size(), {TextureAtlas::WhiteU, TextureAtlas::WhiteV});
    }
    return static_cast<std::uint16_t>(batch.Positions.size());
}

void Painter::AddCorner(SDL_FPoint at, SDL_Color color, SDL_FPoint uv)
{
    auto& batch = *_buffers;
    batch.Positions.push_back(at);
    batch.Colors.push_back(color);
    if (batch.Texture != nullptr)
    {
        batch.Uvs.push_back(uv);
    }
    batch.Translucent = batch.Translucent || color.a != 255;
}

void Painter::DrawGathered()
{
    auto& batch = *_buffers;
    if (!batch.Indices.empty())
    {
        if (batch.Texture == nullptr)
        {
            SetBlending(batch.Translucent);
        }
        const auto corners = static_cast<int>(batch.Positions.size());
        const float* uvs = batch.Texture != nullptr ? &batch.Uvs.front().x : nullptr;
        SDL_RenderGeometryRaw(_renderer, batch.Texture, &batch.Positions.front().x, sizeof(SDL_FPoint),
                              batch.Colors.data(), sizeof(SDL_Color), uvs, sizeof(SDL_FPoint), corners,
                              batch.Indices.data(), static_cast<int>(batch.Indices.size()), sizeof(Uint16));
        if (_surface == nullptr)
        {
            _geometryBytes += batch.Positions.size() * sizeof(SDL_FPoint) + batch.Colors.size() * sizeof(SDL_Color) +
                              batch.Uvs.size() * sizeof(SDL_FPoint) + batch.Indices.size() * sizeof(Uint16);
        }
        ++_drawCalls;
    }
    batch.Positions.clear();
    batch.Colors.clear();
    batch.Uvs.clear();
    batch.Indices.clear();
    batch.Translucent = false;
    batch.Texture = nullptr;
    batch.OnPage = false;
}

void Painter::GatherFan(std::span<const Vector2> screenPoints, std::span<const SDL_Color> colors,
                        const Texture* texture, std::span<const SDL_FPoint> uvs)
{
    const auto base = Batch(texture, screenPoints.size());
    for (std::size_t i = 0; i < screenPoints.size(); ++i)
    {
        const Vector2 at = ToPixels(screenPoints[i]);
        AddCorner({at.x, static_cast<float>(_fit.PixelHeight) - at.y}, colors[std::min(i, colors.size() - 1)],
                  i < uvs.size() ? uvs[i] : White);
    }
    // A fan from the first corner covers any convex polygon.
    for (std::size_t i = 1; i + 1 < screenPoints.size(); ++i)
    {
        _buffers->Indices.insert(_buffers->Indices.end(),
                                 {base, static_cast<Uint16>(base + i), static_cast<Uint16>(base + i + 1)});
    }
    // Filling in memory writes the surface straight away, so nothing may wait.
    if (_surface != nullptr)
    {
        DrawGathered();
    }
}

void Painter::FillPolygon(std::span<const Vector2> points, Color color)
{
    SDL_Color c = ToSdl(color);
    if (points.size() < 3 || c.a == 0)
    {
        return;
    }
    if (_surface == nullptr)
    {
        Gather(points, c, c, true);
        return;
    }
    FillSmooth(points, c, c);
}

void Painter::FillPolygon(std::span<const Vector2> points, Color top, Color bottom)
{
    SDL_Color t = ToSdl(top);
    SDL_Color b = ToSdl(bottom);
    if (points.size() < 3 || (t.a == 0 && b.a == 0))
    {
        return;
    }
    if (_surface == nullptr)
    {
        Gather(points, t, b, true);
        return;
    }
    FillSmooth(points, t, b);
}

std::pair<int, int> Painter::Rasterise(std::span<const Vector2> screenPoints, bool joinRows)
{
    // One run of whole pixels per row: the real pixels whose centres lie inside the polygon.
    _pixels.clear();
    for (Vector2 p : screenPoints)
    {
        _pixels.push_back(ToPixels(p));
    }
    std::span<const Vector2> points = _pixels;
    auto height = static_cast<float>(_fit.PixelHeight);
    float top = height;
    float bottom = 0.0f;
    float leftmost = std::numeric_limits<float>::max();
    float rightmost = std::numeric_limits<float>::lowest();
    for (Vector2 p : points)
    {
        top = std::min(top, height - p.y);
        bottom = std::max(bottom, height - p.y);
        leftmost = std::min(leftmost, p.x);
        rightmost = std::max(rightmost, p.x);
    }
    int firstRow = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    int endRow = std::min(_fit.PixelHeight, static_cast<int>(std::ceil(bottom - 0.5f)));
    auto& spans = _buffers->Spans;
    spans.clear();
    // Wholly beside the target (a background shape beyond a narrow screen's sides): no row.
    if (rightmost < 0.0f || leftmost > static_cast<float>(_fit.PixelWidth))
    {
        return {firstRow, firstRow};
    }
    // Each non-horizontal edge widens the rows whose centres it crosses, so a row costs only
    // the edges that cross it (two for a convex polygon) rather than every edge.
    const int rows = std::max(0, endRow - firstRow);
    auto& lefts = _buffers->RowLeft;
    auto& rights = _buffers->RowRight;
    lefts.assign(static_cast<std::size_t>(rows), std::numeric_limits<float>::max());
    rights.assign(static_cast<std::size_t>(rows), std::numeric_limits<float>::lowest());
    const auto firstRowF = static_cast<float>(firstRow);
    const auto lastRowF = static_cast<float>(endRow - 1);
    for (std::size_t i = 0; rows > 0 && i < points.size(); ++i)
    {
        Vector2 a = points[i];
        Vector2 b = points[(i + 1) % points.size()];
        if (a.y == b.y)
        {
            continue;
        }
        const Edge e{std::min(a.y, b.y), std::max(a.y, b.y), a.x, a.y, (b.x - a.x) / (b.y - a.y)};
        // The rows it may cross, a row wider each way than exact (then tested exactly), clamped
        // as floats before they become ints.
        auto from = static_cast<int>(std::clamp(std::floor(height - 0.5f - e.High), firstRowF, lastRowF));
        auto to = static_cast<int>(std::clamp(std::ceil(height - 0.5f - e.Low), firstRowF, lastRowF));
        for (int row = from; row <= to; ++row)
        {
            float y = height - (static_cast<float>(row) + 0.5f); // the row's centre, y up
            if (y >= e.Low && y < e.High)
            {
                float x = e.X + (y - e.Y) * e.Slope;
                auto at = static_cast<std::size_t>(row - firstRow);
                lefts[at] = std::min(lefts[at], x);
                rights[at] = std::max(rights[at], x);
            }
        }
    }
    for (int row = firstRow; row < endRow; ++row)
    {
        float left = lefts[static_cast<std::size_t>(row - firstRow)];
        float right = rights[static_cast<std::size_t>(row - firstRow)];
        // Clamped as floats: a row no edge crosses keeps left and right at the float limits,
        // and converting those to int is undefined.
        const float width = static_cast<float>(_fit.PixelWidth);
        int x0 = static_cast<int>(std::clamp(std::ceil(left - 0.5f), 0.0f, width));
        int x1 = static_cast<int>(std::clamp(std::ceil(right - 0.5f), 0.0f, width));
        if (x1 <= x0)
        {
            continue;
        }
        SDL_Rect* last = spans.empty() ? nullptr : &spans.back();
        if (joinRows && last != nullptr && last->x == x0 && last->w == x1 - x0 && last->y + last->h == row)
        {
            ++last->h;
        }
        else
        {
            spans.push_back({x0, row, x1 - x0, 1});
        }
    }
    return {firstRow, endRow};
}

namespace
{
// The colour of a row between the top and the bottom colour.
SDL_Color RowColor(SDL_Color top, SDL_Color bottom, int row, int firstRow, int lastRow)
{
    if (lastRow <= firstRow)
    {
        return top;
    }
    int f = (row - firstRow) * 256 / (lastRow - firstRow);
    auto mix = [f](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * (256 - f) + b * f) >> 8); };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
}

Uint32* RowPixels(SDL_Surface* surface, int row)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + row * surface->pitch);
}

// Lays count pixels of the colour at opacity a (0 to 255) over an ARGB8888 row, source over
// as SDL's blend mode: rgb = src * a + dst * (1 - a), alpha = a + dst * (1 - a). SDL fills
// small rectangles with streaming stores that skip the cache, which makes many small fills
// many times slower than these plain writes.
inline void BlendRun(Uint32* pixels, int count, SDL_Color c, Uint32 a)
{
    if (a == 255)
    {
        std::fill_n(pixels, count, 0xFF000000u | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b);
        return;
    }
    if (a == 0)
    {
        return;
    }
    // The four channels side by side in 16-bit lanes of one 64-bit word (blue, red, green,
    // alpha), where each blend stays below 65536 and so never spills into the next lane.
    constexpr std::uint64_t Lanes = 0x00FF00FF00FF00FFull;
    auto spread = [](std::uint64_t argb) { return (argb | argb << 24) & Lanes; };
    const std::uint64_t keep = 255 - a;
    // The source's share of each channel, with the 127 that rounds the division.
    const std::uint64_t source =
        spread((255u << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b) * a + 0x007F007F007F007Full;
    for (int i = 0; i < count; ++i)
    {
        const std::uint64_t mixed = spread(pixels[i]) * keep + source;
        // x / 255 for every lane at once: (x + 1 + x / 256) / 256 is exact below 65536.
        const std::uint64_t divided = ((mixed + 0x0001000100010001ull + ((mixed >> 8) & Lanes)) >> 8) & Lanes;
        pixels[i] = static_cast<Uint32>(divided | divided >> 24);
    }
}
} // namespace

void Painter::FillSpans(SDL_Color top, SDL_Color bottom, int firstRow, int lastRow)
{
    if (_surface != nullptr)
    {
        WriteSpans(top, bottom, firstRow, lastRow);
        return;
    }
    DrawGathered();
    auto& spans = _buffers->Spans;
    bool flat = top.r == bottom.r && top.g == bottom.g && top.b == bottom.b && top.a == bottom.a;
    if (flat)
    {
        SetBlending(top.a != 255);
        SDL_SetRenderDrawColor(_renderer, top.r, top.g, top.b, top.a);
        SDL_RenderFillRects(_renderer, spans.data(), static_cast<int>(spans.size()));
        ++_drawCalls;
        return;
    }
    SetBlending(top.a != 255 || bottom.a != 255);
    for (const SDL_Rect& span : spans)
    {
        SDL_Color c = RowColor(top, bottom, span.y, firstRow, lastRow);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(_renderer, &span);
        ++_drawCalls;
    }
}

void Painter::WriteSpans(SDL_Color top, SDL_Color bottom, int firstRow, int lastRow)
{
    // What SDL has queued must land first.
    SDL_RenderFlush(_renderer);
    for (const SDL_Rect& span : _buffers->Spans)
    {
        for (int row = span.y; row < span.y + span.h; ++row)
        {
            SDL_Color c = RowColor(top, bottom, row, firstRow, lastRow);
            BlendRun(RowPixels(_surface, row) + span.x, span.w, c, c.a);
        }
    }
}

void Painter::FillSmooth(std::span<const Vector2> screenPoints, SDL_Color top, SDL_Color bottom)
{
    // Each row is sampled on SubRows lines; on each the polygon covers an exact stretch of x.
    // A pixel's coverage is its share of those stretches: whole inside, in part at an edge.
    constexpr int SubRows = 4;
    // How much of a pixel's lines is covered, from 0 to SubRows, as 0 to 255.
    const auto coverageOf = [](float covered) { return static_cast<Uint32>(covered * (255.0f / SubRows) + 0.5f); };
    const auto height = static_cast<float>(_fit.PixelHeight);
    const auto width = static_cast<float>(_fit.PixelWidth);
    _pixels.clear();
    for (Vector2 p : screenPoints)
    {
        Vector2 q = ToPixels(p);
        q.y = height - q.y; // y down, as the rows
        _pixels.push_back(q);
    }
    // Every edge moves half a pixel out, as the feathered edge of the triangles does: the shape
    // is whole up to its edge, so that shapes laid side by side show no seam where they meet.
    constexpr float Grow = 0.5f;
    DropRepeatedCorners(_pixels);
    const float area = _pixels.size() >= 3 ? DoubleArea(_pixels) : 0.0f;
    if (area != 0.0f)
    {
        auto& mitres = _buffers->Normals;
        CornerMitres(_pixels, area, mitres);
        for (std::size_t i = 0; i < _pixels.size(); ++i)
        {
            _pixels[i] += mitres[i] * Grow;
        }
    }
    float highest = height;
    float lowest = 0.0f;
    float leftmost = std::numeric_limits<float>::max();
    float rightmost = std::numeric_limits<float>::lowest();
    for (Vector2 q : _pixels)
    {
        highest = std::min(highest, q.y);
        lowest = std::max(lowest, q.y);
        leftmost = std::min(leftmost, q.x);
        rightmost = std::max(rightmost, q.x);
    }
    const int firstRow = static_cast<int>(std::clamp(std::floor(highest), 0.0f, height));
    const int endRow = static_cast<int>(std::clamp(std::ceil(lowest), 0.0f, height));
    if (rightmost < 0.0f || leftmost > width || endRow <= firstRow)
    {
        return;
    }
    const int lines = (endRow - firstRow) * SubRows;
    auto& lefts = _buffers->SubLeft;
    auto& rights = _buffers->SubRight;
    lefts.assign(static_cast<std::size_t>(lines), std::numeric_limits<float>::max());
    rights.assign(static_cast<std::size_t>(lines), std::numeric_limits<float>::lowest());
    const auto lineOf = [&](float y) { return (y - static_cast<float>(firstRow)) * SubRows - 0.5f; };
    const auto lastLine = static_cast<float>(lines - 1);
    for (std::size_t i = 0; i < _pixels.size(); ++i)
    {
        const Vector2 a = _pixels[i];
        const Vector2 b = _pixels[(i + 1) % _pixels.size()];
        if (a.y == b.y)
        {
            continue;
        }
        const float low = std::min(a.y, b.y);
        const float high = std::max(a.y, b.y);
        const float slope = (b.x - a.x) / (b.y - a.y);
        // The lines it may cross, one more each way than exact (then tested exactly).
        const auto from = static_cast<int>(std::clamp(std::floor(lineOf(low)), 0.0f, lastLine));
        const auto to = static_cast<int>(std::clamp(std::ceil(lineOf(high)), 0.0f, lastLine));
        for (int line = from; line <= to; ++line)
        {
            const float y = static_cast<float>(firstRow) + (static_cast<float>(line) + 0.5f) / SubRows;
            if (y >= low && y < high)
            {
                const float x = a.x + (y - a.y) * slope;
                auto at = static_cast<std::size_t>(line);
                lefts[at] = std::min(lefts[at], x);
                rights[at] = std::max(rights[at], x);
            }
        }
    }
    auto coverageAt = [&](std::size_t first, int x)
    {
        const auto from = static_cast<float>(x);
        float covered = 0.0f;
        for (std::size_t s = first; s < first + SubRows; ++s)
        {
            covered += std::max(0.0f, std::min(from + 1.0f, rights[s]) - std::max(from, lefts[s]));
        }
        return coverageOf(covered);
    };
    // What SDL has queued must land first.
    SDL_RenderFlush(_renderer);
    const bool flat = top.r == bottom.r && top.g == bottom.g && top.b == bottom.b && top.a == bottom.a;
    for (int row = firstRow; row < endRow; ++row)
    {
        const std::size_t first = static_cast<std::size_t>(row - firstRow) * SubRows;
        const SDL_Color c = flat ? top : RowColor(top, bottom, row, firstRow, endRow - 1);
        Uint32* pixels = RowPixels(_surface, row);
        auto addRun = [&](int x, int end, Uint32 coverage)
        { BlendRun(pixels + x, end - x, c, (c.a * coverage + 127) / 255); };
        // Per line, the pixels holding its left and its right end.
        std::array<int, 2 * SubRows> ends{};
        std::size_t endCount = 0;
        for (std::size_t s = first; s < first + SubRows; ++s)
        {
            lefts[s] = std::max(lefts[s], 0.0f);
            rights[s] = std::min(rights[s], width);
            if (rights[s] > lefts[s])
            {
                ends[endCount++] = static_cast<int>(lefts[s]);
                ends[endCount++] = static_cast<int>(std::ceil(rights[s])) - 1;
            }
        }
        if (endCount == 0)
        {
            continue;
        }
        // Most rows have every line's left end left of every line's right end: then the
        // pixels between are covered whole, and the pixels holding left ends are covered by the
        // share of each line right of its end (and the other way round on the right).
        int leftFrom = ends[0];
        int leftTo = ends[0];
        int rightFrom = ends[1];
        int rightTo = ends[1];
        for (std::size_t e = 2; e < endCount; e += 2)
        {
            leftFrom = std::min(leftFrom, ends[e]);
            leftTo = std::max(leftTo, ends[e]);
            rightFrom = std::min(rightFrom, ends[e + 1]);
            rightTo = std::max(rightTo, ends[e + 1]);
        }
        if (endCount == ends.size() && leftTo < rightFrom)
        {
            for (int x = leftFrom; x <= leftTo; ++x)
            {
                const auto end = static_cast<float>(x + 1);
                float covered = 0.0f;
                for (std::size_t s = first; s < first + SubRows; ++s)
                {
                    covered += std::clamp(end - lefts[s], 0.0f, 1.0f);
                }
                addRun(x, x + 1, coverageOf(covered));
            }
            addRun(leftTo + 1, rightFrom, 255);
            for (int x = rightFrom; x <= rightTo; ++x)
            {
                const auto start = static_cast<float>(x);
                float covered = 0.0f;
                for (std::size_t s = first; s < first + SubRows; ++s)
                {
                    covered += std::clamp(rights[s] - start, 0.0f, 1.0f);
                }
                addRun(x, x + 1, coverageOf(covered));
            }
            continue;
        }
        // Otherwise a pixel's coverage can change only at a pixel holding a line's end; between
        // two such pixels it is the same all along, so the row is cut there into runs, each
        // worked out once.
        std::sort(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(endCount));
        int x = ends[0];
        for (std::size_t e = 0; e < endCount; ++e)
        {
            if (ends[e] < x)
            {
                continue;
            }
            if (ends[e] > x)
            {
                addRun(x, ends[e], coverageAt(first, x));
            }
            addRun(ends[e], ends[e] + 1, coverageAt(first, ends[e]));
            x = ends[e] + 1;
        }
    }
}

void Painter::FillPolygon(std::span<const Vector2> points, std::span<const Color> colors)
{
    if (points.size() < 3)
    {
        return;
    }
    auto& corners = _buffers->CornerColors;
    corners.clear();
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        corners.push_back(ToSdl(i < colors.size() ? colors[i] : Color::White()));
    }
    GatherFan(points, corners, nullptr, {});
}

void Painter::FillRect(const Rect& rect, Color color)
{
    Quad corners = rect.Corners();
    FillPolygon(corners, color);
}

void Painter::FillRoundedRect(const Rect& rect, float radius, Color color)
{
    DrawShape({ShapeKind::RoundedRectangle, radius}, rect, Affine2D{}, color);
}

void Painter::FillCircle(Vector2 centre, float radius, Color color)
{
    DrawShape({ShapeKind::Circle}, {centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f}, Affine2D{},
              color);
}

void Painter::DrawTexture(const Texture& texture, const Rect& local, const Affine2D& pose, Color tint, bool wholePixels)
{
    Quad quad = Transformed(local, pose);
    // Filling in memory, upright quads take SDL's blit path, much faster there than textured
    // triangles. A mirrored or empty rectangle stays on the triangle path, which draws it as it is.
    const bool upright = pose.IsUpright() && local.width > 0.0f && local.height > 0.0f;
    if (upright && wholePixels)
    {
        // The same shift for every corner, so the size stays exact.
        const Vector2 corner = ToPixels(quad[0]);
        const Vector2 shift = Vector2{std::round(corner.x) - corner.x, std::round(corner.y) - corner.y} / _fit.Scale;
        for (Vector2& p : quad)
        {
            p += shift;
        }
    }
    if (upright && _surface != nullptr)
    {
        DrawGathered();
        for (Vector2& p : quad)
        {
            p = ToPixels(p);
        }
        SDL_Color c = ToSdl(tint);
        SDL_SetTextureColorMod(texture.Handle, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture.Handle, c.a);
        SDL_FRect dst{quad[0].x, static_cast<float>(_fit.PixelHeight) - quad[2].y, quad[1].x - quad[0].x,
                      quad[2].y - quad[1].y};
        // The queued copy keeps the modulation of this moment, so later draws may change it.
        const SDL_Rect source{texture.X, texture.Y, texture.Width, texture.Height};
        SDL_RenderCopyF(_renderer, texture.Handle, &source, &dst);
        ++_drawCalls;
        return;
    }
    // Texture rows run top-down, so the quad's top edge takes the picture's top.
    const SDL_FPoint uvs[] = {
        {texture.U0, texture.V1}, {texture.U1, texture.V1}, {texture.U1, texture.V0}, {texture.U0, texture.V0}};
    const SDL_Color c = ToSdl(tint);
    GatherFan(quad, {&c, 1}, &texture, uvs);
}

void Painter::DrawShape(const ShapeDescription& shape, const Rect& local, const Affine2D& pose, Color color,
                        float shade)
{
    if (shape.Kind == ShapeKind::Image)
    {
        const Texture* tex = shape.ImagePath != nullptr ? _textures.Image(*shape.ImagePath) : nullptr;
        if (tex != nullptr)
        {
            DrawTexture(*tex, local, pose, color);
        }
        return;
    }
    PlaceShape(shape, local, pose, 0.0f);
    if (shade <= 0.0f)
    {
        FillPolygon(_outline, color);
        return;
    }
    FillPolygon(_outline, Lightened(color, shade), Darkened(color, shade));
}

void Painter::PlaceShape(const ShapeDescription& shape, const Rect& local, const Affine2D& pose, float grow)
{
    const float pixelsPerUnit = pose.ScaleX() * _fit.Scale;
    if (grow > 0.0f)
    {
        ShapeOutline::BuildGrown(shape, local, grow, pixelsPerUnit, _outline);
    }
    else
    {
        ShapeOutline::Build(shape, local, pixelsPerUnit, _outline);
    }
    for (Vector2& p : _outline)
    {
        p = pose.Apply(p);
    }
}

void Painter::DrawShapeOutline(const ShapeDescription& shape, const Rect& local, const Affine2D& pose, float width,
                               Color color, bool bandOnly)
{
    if (width <= 0.0f || color.a <= 0.0f)
    {
        return;
    }
    PlaceShape(shape, local, pose, width);
    if (!bandOnly)
    {
        FillPolygon(_outline, color);
        return;
    }
    SDL_Color c = ToSdl(color);
    if (_outline.size() < 3 || c.a == 0)
    {
        return;
    }
    auto [firstRow, endRow] = Rasterise(_outline, false);
    auto& grown = _buffers->Grown;
    auto& cut = _buffers->Cut;
    auto& band = _buffers->Spans;
    grown.swap(band);
    PlaceShape(shape, local, pose, 0.0f);
    Rasterise(_outline, false);
    cut.swap(band);
    band.clear();
    // Both are one run per row, rows ascending: each grown run loses the shape's run on its row.
    std::size_t next = 0;
    for (const SDL_Rect& run : grown)
    {
        while (next < cut.size() && cut[next].y < run.y)
        {
            ++next;
        }
        const int end = run.x + run.w;
        const bool onRow = next < cut.size() && cut[next].y == run.y;
        const int from = onRow ? std::clamp(cut[next].x, run.x, end) : end;
        const int to = onRow ? std::clamp(cut[next].x + cut[next].w, from, end) : end;
        if (from > run.x)
        {
            band.push_back({run.x, run.y, from - run.x, 1});
        }
        if (end > to)
        {
            band.push_back({to, run.y, end - to, 1});
        }
    }
    FillSpans(c, c, firstRow, endRow - 1);
}

TextStyle Painter::RealStyle(const TextStyle& style) const
{
    TextStyle real = style;
    real.Size = static_cast<int>(std::lround(static_cast<float>(style.Size) * _fit.Scale));
    return real;
}

void Painter::OpenFont(const TextStyle& style, std::string_view characters)
{
    _textures.OpenFont(RealStyle(style), characters);
}

void Painter::DrawText(std::string_view text, const TextStyle& style, const Rect& local, const Affine2D& pose,
                       Color color)
{
    // Set at the target's real pixel size, then placed in screen pixels.
    const TextLayout* layout = _textures.Text(text, RealStyle(style));
    if (layout == nullptr)
    {
        return;
    }
    const float scale = _fit.Scale;
    float w = static_cast<float>(layout->Width) / scale;
    float h = static_cast<float>(layout->Height) / scale;
    // Column 0/1/2 puts the text at the left, centre or right; row 0/1/2 at the top, middle or bottom.
    float x = local.x + (local.width - w) * 0.5f * static_cast<float>(style.Column());
    float y = local.y + (local.height - h) * 0.5f * static_cast<float>(2 - style.Row());
    for (const TextLayout::PlacedGlyph& glyph : layout->Glyphs)
    {
        const auto gw = static_cast<float>(glyph.Picture->Width) / scale;
        const auto gh = static_cast<float>(glyph.Picture->Height) / scale;
        const Rect where{x + static_cast<float>(glyph.X) / scale, y + h - static_cast<float>(glyph.Y) / scale - gh, gw,
                         gh};
        // Whole pixels keep glyphs crisp when the text is not rotated; glyphs lie whole pixels
        // apart, so each moves as the whole text would.
        DrawTexture(*glyph.Picture, where, pose, color, true);
    }
}

} // namespace engine
