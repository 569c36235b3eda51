#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"

#include <span>
#include <string>
#include <vector>

namespace engine
{

/// What a sprite, a mesh or a UI image draws inside its rectangle.
enum class ShapeKind
{
    Rectangle,
    RoundedRectangle,
    Circle,        ///< the ellipse inscribed in the rectangle
    ConvexPolygon, ///< the shape's own points, in local units around the pivot
    Image          ///< a picture file under the content folder, stretched over the rectangle
};

template <> struct EnumNames<ShapeKind>
{
    static constexpr std::pair<const char*, ShapeKind> Values[] = {{"Rectangle", ShapeKind::Rectangle},
                                                                   {"RoundedRectangle", ShapeKind::RoundedRectangle},
                                                                   {"Circle", ShapeKind::Circle},
                                                                   {"ConvexPolygon", ShapeKind::ConvexPolygon},
                                                                   {"Image", ShapeKind::Image}};
};

/// A shape to draw, borrowed from the component that owns its values.
struct ShapeDescription
{
    ShapeKind Kind = ShapeKind::Rectangle;
    /// Corner radius of a rounded rectangle, in local units; clamped to half the shorter side.
    float CornerRadius = 0.0f;
    std::span<const Vector2> Points = {};
    /// The picture of an Image shape: a path under the content folder.
    const std::string* ImagePath = nullptr;
};

/// Builds outlines of shapes as convex polygons, counter-clockwise, in local units.
class ShapeOutline
{
public:
    /// Replaces out with the outline of the shape over the local rectangle. pixelsPerUnit says
    /// how large one local unit is drawn, so that curves get enough segments to look round
    /// without wasting vertices on small shapes. An Image shape gives the rectangle.
    static void Build(const ShapeDescription& shape, const Rect& local, float pixelsPerUnit, std::vector<Vector2>& out);

    /// The outline of the shape grown by width local units on every side: rectangles get
    /// corners rounded by the width, polygons have their edges pushed out.
    static void BuildGrown(const ShapeDescription& shape, const Rect& local, float width, float pixelsPerUnit,
                           std::vector<Vector2>& out);

    /// Segments for a full circle of that radius in pixels.
    static int CircleSegments(float radiusPixels);
};

} // namespace engine
