/*
 * Hands the shape to the painter with the rectangle in local units and the transform apart, and
 * draws nothing without a RectTransform.
 */
#include "engine/ui/Image.h"

#include "engine/core/Affine2D.h"
#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void Image::Describe(TypeBuilder<Image>& type)
{
    type.Base<Graphic>()
        .Field("_shape", &Image::_shape)
        .Field("_sprite", &Image::_sprite)
        .NamingFile(PictureFile)
        .Field("_cornerRadius", &Image::_cornerRadius)
        .Field("_points", &Image::_points)
        .Field("_shade", &Image::_shade);
}

void Image::SetSprite(std::string path)
{
    // The path is tested before the move below, which leaves it unspecified. Either way the
    // earlier shape is replaced, an ellipse or polygon included.
    _shape = path.empty() ? ShapeKind::Rectangle : ShapeKind::Image;
    _sprite = std::move(path);
}

void Image::Draw(Painter& painter) const
{
    if (RectTransform* rect = GetRectTransform())
    {
        painter.DrawShape({_shape, _cornerRadius, _points, &_sprite}, rect->GetRect(), Affine2D::Of(*rect), DrawColor(),
                          _shade);
    }
}

} // namespace engine
