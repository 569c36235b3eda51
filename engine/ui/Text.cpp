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
        .Field("_alignment", &Text::_alignment);
}

void Text::Draw(Painter& painter) const
{
    if (RectTransform* rect = GetRectTransform())
    {
        painter.DrawText(_text, {_fontSize, _bold, _alignment}, rect->GetRect(), Affine2D::Of(*rect), DrawColor());
    }
}

} // namespace engine
