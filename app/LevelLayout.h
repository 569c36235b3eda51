#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app
{

/// Where something of a level stands, as an axis-aligned box in world units.
struct Box
{
    float Left = 0.0f;
    float Bottom = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;

    bool Overlaps(const Box& other) const;
    /// The box of a rectangle of that size centred at (x, y) and turned by `degrees`.
    static Box Around(float x, float y, float width, float height, float degrees = 0.0f);
};

/// A static block: centre, size, angle in degrees and friction.
struct LayoutBlock
{
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    float Angle = 0.0f;
    float Friction = 0.5f;
};

/// A mechanic, target or hanging figure placed in a level: a kind the content writer knows
/// ("Gate3", "ScalerGrow", "Pad", "Platform", "Water", "Square", "Hanging", ...) at (x, y).
struct LayoutPart
{
    std::string Kind;
    float X = 0.0f;
    float Y = 0.0f;
};

/// A level in the layout form the content writer (tools/content/make_content.py) turns into a
/// level template: the typing row's dots and where its first dot is, the figures' feet, the
/// static blocks and the parts.
struct LevelLayout
{
    int Dots = 3;
    float RowX = 0.0f;
    std::vector<std::pair<float, float>> Figures;
    std::vector<LayoutBlock> Blocks;
    std::vector<LayoutPart> Parts;

    /// The same level with every part of these kinds taken out.
    LevelLayout Without(const std::vector<std::string>& kinds) const;
    /// The row as make_content.py reads it.
    nlohmann::json ToJson() const;
};

} // namespace app
