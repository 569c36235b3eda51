#pragma once

#include "engine/core/Vector2.h"

#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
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

    /// Opens a window of that size. Returns false, with the reason in whyNot, when there is no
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
    int Width() const { return _width; }
    int Height() const { return _height; }

    /// Writes what has been drawn since the last present as a PNG. Call before Present.
    /// Returns false, with the reason logged, when reading or writing fails.
    bool SavePng(const std::string& path) const;
    /// Shows the frame in the window; nothing to do off-screen. A window is drawn into a frame
    /// of the size it was opened with, and the frame is shown as large as the window allows,
    /// centred, keeping its shape; the rest of the window continues the frame's edges (its
    /// sky, its ground, its keyboard panel) rather than showing bars.
    void Present();

    /// Where a point of the window (pixels, origin top-left) falls on the frame (pixels,
    /// origin top-left): how input reaches the game after the window was resized. Points off
    /// to the side of the frame land outside it. Off-screen targets give the point back.
    Vector2 WindowToFrame(Vector2 point) const;
    SDL_Window* Window() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _frame = nullptr; // a window's frame, drawn into and then shown scaled
    bool _videoInitialised = false;
    int _width = 0;
    int _height = 0;
};

} // namespace engine
