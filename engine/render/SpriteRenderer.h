#pragma once

#include "engine/render/Renderer.h"

namespace engine
{

/// A coloured shape or picture in the world. The colour fills a shape and tints a picture;
/// disabling the component hides it.
class SpriteRenderer : public Renderer
{
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// The picture path under the content folder; empty when the sprite is a plain shape.
    const std::string& Sprite() const { return _sprite; }
    /// Shows the picture at that path (shape Image), or a plain rectangle for an empty path.
    void SetSprite(std::string path);

    static void Describe(TypeBuilder<SpriteRenderer>& type);

protected:
    Color FillColor() const override { return _color; }
    const std::string* ImagePath() const override { return &_sprite; }

private:
    Color _color = Color::White();
    std::string _sprite;
};

} // namespace engine
