/*
 * Lists a label's fields and draws its text in its rectangle, over an optional shadow.
 */
#include "engine/ui/Text.h"

#include "engine/core/Affine2D.h"
#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void Text::Describe(TypeBuilder<Text>& type)
{
    type.Base<Graphic>()
        .Field("_text", &Text::_text)
        .Field("_fontSize", &Text::_fontSize)
        .Field("_bold", &Text::_bold)
        .Field("_alignment", &Text::_alignment)
        .Field("_shadowColor", &Text::_shadowColor);
}

void Text::Draw(Painter& painter) const
{
    if (RectTransform* rect = GetRectTransform())
    {
        Affine2D pose = Affine2D::Of(*rect);
        const TextStyle style = FontStyle();
        Color color = DrawColor();
        if (_shadowColor.a > 0.0f)
        {
            Color shadow = _shadowColor;
            // Fades the shadow with the label: 0.5 under a drawn alpha of 0.5 gives 0.25.
            shadow.a *= color.a;
            Affine2D below = pose;
            // Screen y points up, so minus is down; moving only the origin keeps this direction
            // when the label is rotated.
            below.Origin += Vector2{ShadowOffset, -ShadowOffset};
            painter.DrawText(_text, style, rect->GetRect(), below, shadow);
        }
        painter.DrawText(_text, style, rect->GetRect(), pose, color);
    }
}

} // namespace engine
