#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vector2.h"
#include "engine/render/ScreenLayer.h"

#include <vector>

namespace engine
{

class Canvas;
class Graphic;
class RenderSystem;

/// The runtime's enabled canvases: draws them as a screen layer of the RenderSystem and
/// finds the raycast target under a screen point. Made by the first canvas enabled, together
/// with the EventSystem that delivers pointer events.
class CanvasSystem : public RuntimeSystem, public ScreenLayer
{
public:
    CanvasSystem();
    ~CanvasSystem() override;
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    /// The current runtime's canvas system (made on first use), or null with no runtime.
    static CanvasSystem* Current();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    /// Root canvases in drawing order: by sorting order, then the active scene before the
    /// scene kept across loads, then hierarchy order.
    std::vector<Canvas*> RootCanvases() const;
    /// The graphics drawn this frame, back to front: enabled, on active objects, under no
    /// disabled canvas. Root canvases are fitted to the screen first.
    void CollectGraphics(std::vector<Graphic*>& out) const;
    /// The topmost raycast target containing the screen point, or null.
    Graphic* Raycast(Vector2 screenPoint) const;

    void DrawScreen(Painter& painter) override;

private:
    RenderSystem* _render;
    std::vector<Canvas*> _canvases; // enabled canvases, in the order they were enabled
    mutable std::vector<Graphic*> _scratch;
};

} // namespace engine
