#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine
{

/// How a window's frames are drawn.
enum class WindowDrawing
{
    /// Straight through the window's renderer.
    Direct,
    /// Into an ARGB8888 surface in memory, as off-screen, then shown as one texture upload and
    /// one quad. A renderer that pays per draw call (software WebGL is the slow case: a frame's
    /// thousands of pixel-row fills) then pays once a frame.
    InMemory,
};

#ifdef __EMSCRIPTEN__
inline constexpr WindowDrawing DefaultWindowDrawing = WindowDrawing::InMemory;
#else
inline constexpr WindowDrawing DefaultWindowDrawing = WindowDrawing::Direct;
#endif

/// Where frames are drawn: an SDL window with its renderer, an ARGB8888 surface in memory with
/// SDL's software renderer (needs no display and no SDL_Init), or a window drawn through such a
/// surface (WindowDrawing::InMemory). One target at a time.
class RenderTarget
{
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Opens a resizable window of that size in window units, drawn at the display's full
    /// pixel density. Returns false, with the reason in whyNot, when there is no
    /// display to show it on: no display server named in the environment (on Linux), no SDL
    /// video device, or a fall-back to a virtual driver ("offscreen", "dummy") that nobody
    /// asked for with SDL_VIDEODRIVER. The caller decides how to tell the user.
    bool OpenWindow(const std::string& title, int width, int height, std::string& whyNot,
                    WindowDrawing drawing = DefaultWindowDrawing);
    /// Makes an off-screen surface of that size; false, with the reason logged, on failure.
    bool OpenOffscreen(int width, int height);
    void Close();
    /// True for a window drawn in memory whose drawable size no longer matches its surface.
    /// Textures of Renderer() must then be freed before RemakeSurface replaces it.
    bool SurfaceLagsWindow() const;
    /// Makes the memory surface and its renderer anew at the window's drawable size; false,
    /// with the reason logged and the target closed, on failure.
    bool RemakeSurface();

    bool IsOpen() const { return _renderer != nullptr; }
    bool IsWindow() const { return _window != nullptr; }
    /// The renderer to draw with (for a window drawn in memory, the one of its surface).
    SDL_Renderer* Renderer() const { return _renderer; }
    /// The surface drawn into (off-screen, or a window drawn in memory), or null.
    SDL_Surface* Surface() const { return _surface; }
    /// The size in real pixels: a window's drawable, which follows the window's resizes and is
    /// larger than its size in window units on a high-density display (for a window drawn in
    /// memory, its surface's size, which follows once RemakeSurface has run).
    int Width() const { return PixelSize().x; }
    int Height() const { return PixelSize().y; }
    /// The window's size in its own units, the units of mouse events; the pixel size off-screen.
    void WindowSize(int& width, int& height) const;

    /// Writes what has been drawn since the last present as a PNG. Call before Present.
    /// Returns false, with the reason logged, when reading or writing fails.
    bool SavePng(const std::string& path) const;
    /// Shows the frame in the window (uploading it first when drawn in memory); nothing to do
    /// off-screen.
    void Present();
    SDL_Window* Window() const { return _window; }

private:
    struct Size
    {
        int x;
        int y;
    };
    Size PixelSize() const;
    Size DrawableSize() const;
    bool MakeSurface(int width, int height);
    void FreeSurface();

    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Renderer* _windowRenderer = nullptr; // a window drawn in memory: the renderer it is shown with
    SDL_Texture* _frame = nullptr;           // and the streaming texture the surface is uploaded to
    bool _videoInitialised = false;
};

} // namespace engine
