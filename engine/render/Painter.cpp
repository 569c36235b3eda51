#include "engine/render/Painter.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{
namespace
{
Uint8 Channel(float v)
{
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c)
{
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// An upright rectangle with corners in Quad order, within a small tolerance.
bool IsUprightQuad(std::span<const Vector2> p)
{
    constexpr float Epsilon = 1e-3f;
    return p.size() == 4 && std::fabs(p[0].y - p[1].y) < Epsilon && std::fabs(p[1].x - p[2].x) < Epsilon &&
           std::fabs(p[2].y - p[3].y) < Epsilon && std::fabs(p[3].x - p[0].x) < Epsilon && p[1].x > p[0].x &&
           p[2].y > p[1].y;
}
} // namespace

struct Painter::Buffers
{
    std::vector<SDL_Vertex> Vertices;
    std::vector<int> Indices;
    std::vector<SDL_Rect> Spans;
};

Painter::Painter(SDL_Renderer* renderer, TextureCache& textures, int width, int height)
    : _renderer(renderer), _textures(textures), _width(width), _height(height), _buffers(std::make_unique<Buffers>())
{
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

void Painter::Clear(Color color)
{
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
}

void Painter::AddVertex(Vector2 p, Color c, Vector2 uv)
{
    SDL_Vertex v;
    v.position = {p.x, static_cast<float>(_height) - p.y};
    v.color = ToSdl(c);
    v.tex_coord = {uv.x, uv.y};
    _buffers->Vertices.push_back(v);
}

void Painter::Flush(SDL_Texture* texture)
{
    if (texture == nullptr)
    {
        bool translucent = std::any_of(_buffers->Vertices.begin(), _buffers->Vertices.end(),
                                       [](const SDL_Vertex& v) { return v.color.a != 255; });
        SetBlending(translucent);
    }
    // A fan from the first vertex covers any convex polygon.
    _buffers->Indices.clear();
    for (int i = 1; i + 1 < static_cast<int>(_buffers->Vertices.size()); ++i)
    {
        _buffers->Indices.insert(_buffers->Indices.end(), {0, i, i + 1});
    }
    if (!_buffers->Indices.empty())
    {
        SDL_RenderGeometry(_renderer, texture, _buffers->Vertices.data(), static_cast<int>(_buffers->Vertices.size()), _buffers->Indices.data(),
                           static_cast<int>(_buffers->Indices.size()));
    }
    _buffers->Vertices.clear();
}

void Painter::FillPolygon(std::span<const Vector2> points, Color color)
{
    if (IsUprightQuad(points))
    {
        FillRect({points[0].x, points[0].y, points[1].x - points[0].x, points[2].y - points[1].y}, color);
        return;
    }
    FillSpans(points, color);
}

void Painter::FillSpans(std::span<const Vector2> points, Color color)
{
    if (points.size() < 3)
    {
        return;
    }
    // One span of whole pixels per row: the pixels whose centres lie inside the polygon. SDL
    // fills (and blends) spans row by row, far faster than its triangle rasteriser, which
    // tests every pixel of each triangle's bounding box.
    auto height = static_cast<float>(_height);
    float top = height;
    float bottom = 0.0f;
    for (Vector2 p : points)
    {
        top = std::min(top, height - p.y);
        bottom = std::max(bottom, height - p.y);
    }
    int firstRow = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    int endRow = std::min(_height, static_cast<int>(std::ceil(bottom - 0.5f)));
    auto& spans = _buffers->Spans;
    spans.clear();
    for (int row = firstRow; row < endRow; ++row)
    {
        float y = height - (static_cast<float>(row) + 0.5f); // the row's centre, y up
        float left = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest();
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            Vector2 a = points[i];
            Vector2 b = points[(i + 1) % points.size()];
            if ((a.y <= y) != (b.y <= y))
            {
                float x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
        int x1 = std::min(_width, static_cast<int>(std::ceil(right - 0.5f)));
        if (x1 <= x0)
        {
            continue;
        }
        // Rows with the same extent join into one rectangle (the straight middle of most shapes).
        if (!spans.empty() && spans.back().x == x0 && spans.back().w == x1 - x0 &&
            spans.back().y + spans.back().h == row)
        {
            ++spans.back().h;
        }
        else
        {
            spans.push_back({x0, row, x1 - x0, 1});
        }
    }
    if (!spans.empty())
    {
        SDL_Color c = ToSdl(color);
        SetBlending(c.a != 255);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRects(_renderer, spans.data(), static_cast<int>(spans.size()));
    }
}

void Painter::FillPolygon(std::span<const Vector2> points, std::span<const Color> colors)
{
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        AddVertex(points[i], i < colors.size() ? colors[i] : Color::White());
    }
    Flush(nullptr);
}

void Painter::FillRect(const Rect& rect, Color color)
{
    SDL_Color c = ToSdl(color);
    SetBlending(c.a != 255);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, static_cast<float>(_height) - rect.y - rect.height, rect.width, rect.height};
    SDL_RenderFillRectF(_renderer, &r);
}

void Painter::FillRoundedRect(const Rect& rect, float radius, Color color)
{
    DrawShape({ShapeKind::RoundedRectangle, radius}, rect, Pose2D{}, color);
}

void Painter::FillCircle(Vector2 centre, float radius, Color color)
{
    DrawShape({ShapeKind::Circle}, {centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f}, Pose2D{},
              color);
}

void Painter::DrawTexture(const Texture& texture, const Quad& quad, Color tint)
{
    if (IsUprightQuad(quad))
    {
        // Upright quads take SDL's blit path, which is much faster than textured triangles.
        SDL_Color c = ToSdl(tint);
        SDL_SetTextureColorMod(texture.Handle, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture.Handle, c.a);
        SDL_FRect dst{quad[0].x, static_cast<float>(_height) - quad[2].y, quad[1].x - quad[0].x, quad[2].y - quad[1].y};
        SDL_RenderCopyF(_renderer, texture.Handle, nullptr, &dst);
        SDL_SetTextureColorMod(texture.Handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture.Handle, 255);
        return;
    }
    // Texture rows run top-down, so the quad's top edge takes v = 0.
    static constexpr Vector2 Uvs[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (std::size_t i = 0; i < quad.size(); ++i)
    {
        AddVertex(quad[i], tint, Uvs[i]);
    }
    Flush(texture.Handle);
}

void Painter::DrawShape(const ShapeSpec& shape, const Rect& local, const Pose2D& pose, Color color)
{
    if (shape.Kind == ShapeKind::Image)
    {
        const Texture* tex = shape.ImagePath != nullptr ? _textures.Image(*shape.ImagePath) : nullptr;
        if (tex != nullptr)
        {
            Quad corners = local.Corners();
            Quad quad{pose.Apply(corners[0]), pose.Apply(corners[1]), pose.Apply(corners[2]), pose.Apply(corners[3])};
            DrawTexture(*tex, quad, color);
        }
        return;
    }
    ShapeOutline::Build(shape, local, pose.ScaleX(), _outline);
    for (Vector2& p : _outline)
    {
        p = pose.Apply(p);
    }
    FillPolygon(_outline, color);
}

void Painter::DrawText(std::string_view text, const TextStyle& style, const Rect& local, const Pose2D& pose,
                       Color color)
{
    const Texture* tex = _textures.Text(text, style);
    if (tex == nullptr)
    {
        return;
    }
    auto w = static_cast<float>(tex->Width);
    auto h = static_cast<float>(tex->Height);
    // Column 0/1/2 puts the text at the left, centre or right; row 0/1/2 at the top, middle or bottom.
    float x = local.x + (local.width - w) * 0.5f * static_cast<float>(style.Column());
    float y = local.y + (local.height - h) * 0.5f * static_cast<float>(2 - style.Row());
    Quad corners = Rect{x, y, w, h}.Corners();
    Quad quad{pose.Apply(corners[0]), pose.Apply(corners[1]), pose.Apply(corners[2]), pose.Apply(corners[3])};
    if (pose.IsUpright())
    {
        // Whole pixels keep glyphs crisp when the text is not rotated.
        Vector2 shift{std::round(quad[0].x) - quad[0].x, std::round(quad[0].y) - quad[0].y};
        for (Vector2& p : quad)
        {
            p += shift;
        }
    }
    DrawTexture(*tex, quad, color);
}

} // namespace engine
