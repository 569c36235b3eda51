#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Rect.h"

namespace engine
{

/// How the game's screen lies on a target of some size in real pixels. The screen is what the
/// game lays out in and hit-tests against: its play area keeps the reference shape (540 x 960,
/// 9:16) at the reference size, centred, and the screen grows beyond it along the side where
/// the target is longer, so a tall phone shows more above and below and a wide window more to
/// the sides. One screen pixel covers Scale target pixels, so a target twice the reference
/// size draws every shape and letter at twice the detail instead of scaling up a small picture.
struct ScreenFit
{
    static constexpr int ReferenceWidth = InputSystem::DefaultScreenWidth;
    static constexpr int ReferenceHeight = InputSystem::DefaultScreenHeight;

    int PixelWidth = ReferenceWidth; ///< the target's size in real pixels
    int PixelHeight = ReferenceHeight;
    int Width = ReferenceWidth; ///< the screen's size in screen pixels
    int Height = ReferenceHeight;
    float Scale = 1.0f; ///< real pixels per screen pixel

    /// The fit of a target of that many real pixels (each side at least 1).
    static ScreenFit Of(int pixelWidth, int pixelHeight);
    /// The largest rectangle of the reference shape centred on a screen of that size (origin
    /// bottom-left): where the play area lies.
    static Rect PlayArea(int screenWidth, int screenHeight);

    /// A point of a window of that size in its own units (origin top-left), as a screen point
    /// (origin top-left). Window units and real pixels differ on high-density displays, where
    /// a window of 390 x 844 units may have 1170 x 2532 pixels.
    Vector2 FromWindow(Vector2 point, int windowWidth, int windowHeight) const;

    constexpr bool operator==(const ScreenFit&) const = default;
};

} // namespace engine
