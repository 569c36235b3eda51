#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine
{

/// Where frames are drawn: an SDL window with its renderer, or an ARGB8888 surface in memory
/// with SDL's software renderer (needs no display and no SDL_Init). At most one at a time.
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
    bool OpenWindow(const std::string& title, int width, int height, std::string& whyNot);
    /// Makes an off-screen surface of that size; false, with the reason logged, on failure.
    bool OpenOffscreen(int width, int height);
    void Close();

    bool IsOpen() const { return _renderer != nullptr; }
    bool IsWindow() const { return _window != nullptr; }
    SDL_Renderer* Renderer() const { return _renderer; }
    /// The off-screen surface, or null for a window.
    SDL_Surface* Surface() const { return _surface; }
    /// The size in real pixels: a window's drawable, which follows the window's resizes and is
    /// larger than its size in window units on a high-density display.
    int Width() const { return PixelSize().x; }
    int Height() const { return PixelSize().y; }
    /// The window's size in its own units, the units of mouse events; the pixel size off-screen.
    void WindowSize(int& width, int& height) const;

    /// Writes what has been drawn since the last present as a PNG. Call before Present.
    /// Returns false, with the reason logged, when reading or writing fails.
    bool SavePng(const std::string& path) const;
    /// Shows the frame in the window; nothing to do off-screen.
    void Present();
    SDL_Window* Window() const { return _window; }

private:
    struct Size
    {
        int x;
        int y;
    };
    Size PixelSize() const;

    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _videoInitialised = false;
    int _width = 0; // an off-screen surface's size
    int _height = 0;
};

} // namespace engine
