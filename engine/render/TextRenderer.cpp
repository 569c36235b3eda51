#include "engine/render/TextRenderer.h"

#include "engine/core/Affine2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine
{

void TextRenderer::Describe(TypeBuilder<TextRenderer>& type)
{
    type.Base<Renderer>()
        .Field("_text", &TextRenderer::_text)
        .Field("_fontSize", &TextRenderer::_fontSize)
        .Field("_bold", &TextRenderer::_bold)
        .Field("_color", &TextRenderer::_color);
}

void TextRenderer::Draw(Painter& painter, const Camera& camera) const
{
    if (_text.empty())
    {
        return;
    }
    // The object's screen pose with its axes brought back to one pixel per local unit, so the
    // font keeps its pixel size while the label follows the object's place and turn.
    Affine2D screen = camera.ScreenPose(GetTransform());
    float ppu = camera.PixelsPerUnit();
    Affine2D pixels{screen.Origin, screen.AxisX * (1.0f / ppu), screen.AxisY * (1.0f / ppu)};
    painter.DrawText(_text, FontStyle(), Rect{0.0f, 0.0f, 0.0f, 0.0f}, pixels, _color);
}

} // namespace engine
