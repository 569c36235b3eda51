#pragma once

#include "engine/core/FieldCodec.h"

namespace engine
{

/// Where text sits inside its rectangle; the column also aligns the lines of a multi-line text.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <> struct EnumNames<TextAnchor>
{
    static constexpr std::pair<const char*, TextAnchor> Values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
};

/// How a text is set: font size in pixels, weight and placement.
struct TextStyle
{
    int Size = 24;
    bool Bold = false;
    TextAnchor Anchor = TextAnchor::MiddleCenter;

    /// 0 left, 1 centre, 2 right.
    constexpr int Column() const { return static_cast<int>(Anchor) % 3; }
    /// 0 upper, 1 middle, 2 lower.
    constexpr int Row() const { return static_cast<int>(Anchor) / 3; }
};

} // namespace engine
