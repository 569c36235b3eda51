#pragma once

namespace engine
{

class Painter;

/// Something drawn in screen space over the world each frame (the UI's canvases). Layers
/// are drawn in the order they were added to the RenderSystem.
class ScreenLayer
{
public:
    virtual ~ScreenLayer() = default;
    virtual void DrawScreen(Painter& painter) = 0;
};

} // namespace engine
