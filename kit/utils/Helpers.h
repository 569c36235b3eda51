#pragma once

#include "engine/core/Vector2.h"

namespace engine
{
class RectTransform;
}

namespace kit
{

/// A conversion between the UI and the world.
class Helpers
{
public:
    /// The world point (x and y) where the screen point of the element's position, projected
    /// through the main camera, meets the plane of the element's rectangle; (0, 0) when the
    /// projection meets no point of that plane.
    static engine::Vector2 GetWorldPositionOfCanvasElement(const engine::RectTransform& element);
};

} // namespace kit
