#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/TextureCache.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Surface;
struct SDL_Window;

namespace engine
{

class Camera;
class CullGroup;
class Painter;
class Renderer;
class ScreenLayer;

/// Draws the frame: the world as seen by the main camera (renderers by sorting order, those
/// wholly outside the camera's visible world rectangle left out), then every screen layer on
/// top. It draws only when there is somewhere to draw: every frame into a window, and
/// off-screen only in frames that asked for it (a screenshot or RequestDraw), so headless
/// runs pay nothing for drawing.
///
///     auto& render = Runtime::Current()->System<RenderSystem>();
///     render.UseOffscreen(540, 960);          // or OpenWindow("Typedrop", 540, 960)
///     render.RequestScreenshot("shot.png");   // written at the end of this frame's Render
class RenderSystem : public RuntimeSystem
{
public:
    using ScreenshotDone = std::function<void(const std::string& path, bool written)>;

    RenderSystem();
    ~RenderSystem() override;

    /// The current runtime's render system (made on first use), or null with no runtime.
    static RenderSystem* Current();

    /// Opens a window of that size (window units) and makes it the target. Returns false,
    /// with the reason in whyNot, when there is no display (see RenderTarget::OpenWindow).
    bool OpenWindow(const std::string& title, int width, int height, std::string& whyNot,
                    WindowDrawing drawing = DefaultWindowDrawing);
    /// Makes an ARGB8888 surface in memory of that many real pixels the target. Drawn
    /// InMemory, the painter fills it itself; Direct, it draws through the software renderer's
    /// triangles, as it draws a window through the graphics card (both paths draw the same
    /// picture within a little; the golden tests compare them).
    bool UseOffscreen(int width, int height, WindowDrawing drawing = WindowDrawing::InMemory);
    void CloseTarget();
    bool IsWindow() const { return _target.IsWindow(); }
    /// The open window, or null.
    SDL_Window* Window() const { return _target.Window(); }
    /// How the game's screen lies on the target as last drawn. The input's screen size follows
    /// it: set when a target opens, and again whenever a window's pixel size changes (checked
    /// every frame), so a resized, maximised or high-density window is drawn at its real size.
    const ScreenFit& Fit() const { return _fit; }
    /// Where a window point (window units, origin top-left) falls on the game's screen (screen
    /// pixels, origin top-left), however the window was resized; see ScreenFit::FromWindow.
    Vector2 WindowToScreen(Vector2 point) const;
    /// The memory surface holding the last drawn frame (off-screen, or a window drawn in
    /// memory), or null.
    SDL_Surface* OffscreenSurface() const { return _target.Surface(); }

    /// Writes a PNG of this frame at the end of its Render. With no target yet, an off-screen
    /// target of the input's screen size is made first. done, when given, learns the outcome.
    void RequestScreenshot(std::string path, ScreenshotDone done = {});
    /// Draws this frame off-screen without saving it (windows draw every frame anyway).
    void RequestDraw() { _drawRequested = true; }
    /// Frames drawn since the system was made.
    int FramesDrawn() const { return _framesDrawn; }
    /// World renderers drawn in the last frame: the enabled ones that were on the target.
    int RenderersDrawn() const { return _renderersDrawn; }
    /// The bytes of vertices and indices, and the draw calls, the painter handed the renderer
    /// since the last call (see Painter::TakeGeometryBytes); 0 without a target.
    std::size_t TakeGeometryBytes();
    int TakeDrawCalls();

    /// The folder image paths are relative to; "content" (from the working folder) by default.
    void SetContentRoot(std::filesystem::path root);
    /// The font files texts are set in (DejaVu Sans unless set).
    void SetFontFiles(FontFiles fonts);

    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    /// A renderer's object moved under another parent: it is bounded with its new siblings.
    void RegroupRenderer(Renderer& renderer);
    /// A renderer's sorting order changed: the draw order is sorted again before the next draw.
    void SortingOrderChanged() { _orderChanged = true; }
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    /// The first enabled camera, or null.
    Camera* MainCamera() const { return _cameras.empty() ? nullptr : _cameras.front(); }
    void AddScreenLayer(ScreenLayer& layer);
    void RemoveScreenLayer(ScreenLayer& layer);

    /// Notes the font of every text in the scene (inactive ones too) and opens it.
    void SceneBuilt(Scene& scene) override;
    void Render() override;
    /// Draws the world and the screen layers into the target at once; false with no target.
    bool DrawFrame();

private:
    struct Screenshot
    {
        std::string Path;
        ScreenshotDone Done;
    };

    /// A renderer in the draw order, and the group bounding it with its siblings (null for none).
    struct Ordered
    {
        Renderer* Item;
        CullGroup* Group;
    };

    /// Takes the renderers that left out of the lists.
    void SweepLeaving();
    /// Sorts the renderers again when an order changed, and follows renderers that changed group.
    void PrepareDrawOrder();
    /// Draws the sorted renderers as the camera sees them, leaving out those wholly off the target.
    void DrawWorld(Painter& painter, const Camera& camera);
    /// Puts a renderer in the group of its object's parent, or in none at the top of a scene.
    void Join(Renderer& renderer);
    void Leave(Renderer& renderer);
    /// Makes the texture cache and painter of the current target (none without one).
    void ResetPainter();
    /// Opens every font of the scenes built so far at the painter's scale, with the glyphs
    /// their texts showed.
    void OpenSceneFonts();
    /// Finishes opening a target: the painter and the input's screen size follow it.
    /// Returns opened.
    bool AfterOpen(bool opened);
    /// Takes the target's pixel size when it changed: the painter and the input follow it.
    void FollowTargetSize();

    RenderTarget _target;
    WindowDrawing _drawing = WindowDrawing::InMemory; // how the target's frames are drawn
    ScreenFit _fit;
    std::unique_ptr<TextureCache> _textures; // both made with the target, freed before it
    std::unique_ptr<Painter> _painter;
    struct SceneFont
    {
        TextStyle Style;
        std::string Characters; // those its texts showed when their scene was built, and the digits
    };
    std::vector<SceneFont> _sceneFonts; // the styles the built scenes set text in, each size and weight once
    std::filesystem::path _contentRoot = "content";
    FontFiles _fontFiles;
    std::vector<Renderer*> _renderers; // enabled renderers, in the order they were enabled
    std::vector<Ordered> _drawOrder;   // _renderers by sorting order, sorted again only when that changes
    // Renderers disabled or destroyed since the lists were last swept; never looked into, as
    // a destroyed renderer's memory may already hold another.
    std::unordered_set<const Renderer*> _leaving;
    bool _orderChanged = false;
    bool _groupsChanged = false; // a renderer in _drawOrder changed group since it was sorted
    // Renderers by their object's parent, so that a group wholly off the target is left out at once.
    std::unordered_map<const Transform*, std::unique_ptr<CullGroup>> _groups;
    std::vector<Renderer*> _shown; // scratch of DrawWorld: the renderers on the target this frame
    std::vector<Camera*> _cameras;
    std::vector<ScreenLayer*> _layers;
    std::vector<Screenshot> _screenshots;
    bool _drawRequested = false;
    int _framesDrawn = 0;
    int _renderersDrawn = 0;
};

} // namespace engine
