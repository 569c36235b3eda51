#pragma once

#include "engine/render/Shape.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine
{

/// A UI picture or plain shape filling its rectangle: a rectangle, a rounded rectangle
/// (CornerRadius in pixels), the inscribed ellipse, a convex polygon (points in pixels around
/// the pivot) or a picture file under the content folder, tinted by the colour.
class Image : public Graphic
{
public:
    ShapeKind Shape() const { return _shape; }
    void SetShape(ShapeKind shape) { _shape = shape; }
    /// The picture path; empty when the image is a plain shape.
    const std::string& Sprite() const { return _sprite; }
    /// Shows the picture at that path (shape Image), or a plain rectangle for an empty path.
    void SetSprite(std::string path);
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    void SetPoints(std::vector<Vector2> points) { _points = std::move(points); }
    /// Lightens the top and darkens the bottom by this fraction (0 fills flat).
    void SetShade(float shade) { _shade = shade; }

    void Draw(Painter& painter) const override;

    static void Describe(TypeBuilder<Image>& type);

private:
    ShapeKind _shape = ShapeKind::Rectangle;
    std::string _sprite;
    float _cornerRadius = 8.0f;
    float _shade = 0.0f; // light from above, as a renderer's shade
    std::vector<Vector2> _points;
};

} // namespace engine
