/*
 * Adds a sprite's own fields to the base renderer's description and lets SetSprite switch the
 * shape along with the picture path.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine
{

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type)
{
    type.Base<Renderer>()
        .Field("_color", &SpriteRenderer::_color)
        .Field("_sprite", &SpriteRenderer::_sprite)
        .NamingFile(PictureFile);
}

void SpriteRenderer::SetSprite(std::string path)
{
    // Chosen before the move, since a moved-from path no longer tells whether it was empty.
    SetShape(path.empty() ? ShapeKind::Rectangle : ShapeKind::Image);
    _sprite = std::move(path);
}

} // namespace engine
