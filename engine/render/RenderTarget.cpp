/*
 * Opens, resizes, reads back and shows the one place frames are drawn to. Drawing goes through
 * _renderer in each mode; what differs is whether it is backed by a window or by _surface. When a
 * window is drawn in memory, _windowRenderer and _frame carry the finished surface to the screen.
 * Both open methods start by closing the old target, and a failure after that closes whatever was
 * half made. Per frame the order is draw, SavePng if wanted, then Present.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

namespace engine
{

RenderTarget::~RenderTarget()
{
    Close();
}

bool RenderTarget::OpenWindow(const std::string& title, int width, int height, std::string& whyNot,
                              WindowDrawing drawing)
{
    Close();
    // Any value counts, even "dummy": naming a driver skips the display check below and lets a
    // virtual driver through.
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
#ifdef __linux__
    // Without a display server to talk to, SDL would only probe (and print about) each driver
    // before falling back to a virtual one, which is refused below anyway.
    if (!driverChosen && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    {
        whyNot = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        whyNot = std::string("SDL video cannot start: ") + SDL_GetError();
        return false;
    }
    // Set only once SDL has started, so that each later failure path quits the subsystem through
    // Close, while a failed start does not.
    _videoInitialised = true;
    // The driver name can be null, and a string_view must not be built from a null pointer.
    std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    bool virtualDriver = driver == "offscreen" || driver == "dummy";
    if (virtualDriver && !driverChosen)
    {
        // The reason is put together before Close, because driver only views text that belongs to
        // SDL's video driver.
        whyNot = "SDL found no display and fell back to its '" + std::string(driver) + "' driver";
        Close();
        return false;
    }
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window != nullptr)
    {
        // The index -1 takes the first SDL render driver that supports the flags; if none can be
        // made with vsync, the software one is tried without it.
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (_renderer == nullptr)
        {
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (_renderer == nullptr)
    {
        whyNot = std::string("SDL cannot open a window with a renderer: ") + SDL_GetError();
        Close();
        return false;
    }
    if (drawing == WindowDrawing::InMemory)
    {
        // Moving the window's renderer aside leaves _renderer null, so MakeSurface can tell by it
        // whether the surface's own renderer was made, and DrawableSize still measures the window.
        _windowRenderer = std::exchange(_renderer, nullptr);
        Size size = DrawableSize();
        if (!MakeSurface(size.x, size.y))
        {
            whyNot = "a frame of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                     " pixels cannot be made in memory: " + SDL_GetError();
            Close();
            return false;
        }
    }
    return true;
}

// Expects _surface, _renderer and _frame to be null on entry. On failure it leaves behind what it
// did make, so the caller has to call Close.
bool RenderTarget::MakeSurface(int width, int height)
{
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface != nullptr)
    {
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    }
    if (_renderer != nullptr && _windowRenderer != nullptr)
    {
        _frame =
            SDL_CreateTexture(_windowRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (_frame == nullptr)
        {
            return false;
        }
        // The frame is opaque where it counts; copying it as it is skips blending.
        SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    }
    return _renderer != nullptr;
}

// For a window drawn directly, _renderer is the window's own renderer and is destroyed here too. A
// software renderer draws into the surface's pixels, so it goes before the surface.
void RenderTarget::FreeSurface()
{
    if (_frame != nullptr)
    {
        SDL_DestroyTexture(_frame);
        _frame = nullptr;
    }
    if (_renderer != nullptr)
    {
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
    if (_surface != nullptr)
    {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
}

bool RenderTarget::SurfaceLagsWindow() const
{
    // Only a window drawn in memory has this second renderer; direct windows and off-screen
    // targets never lag.
    if (_windowRenderer == nullptr)
    {
        return false;
    }
    Size size = DrawableSize();
    // A minimised window has no pixels: the frame keeps its size until it comes back.
    return size.x > 0 && size.y > 0 && (_surface == nullptr || size.x != _surface->w || size.y != _surface->h);
}

// The window and _windowRenderer survive; only the surface, its renderer and the frame texture are
// replaced.
bool RenderTarget::RemakeSurface()
{
    Size size = DrawableSize();
    FreeSurface();
    if (!MakeSurface(size.x, size.y))
    {
        Log::Error("The window's frame of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                   " pixels cannot be made in memory: " + SDL_GetError());
        Close();
        return false;
    }
    return true;
}

// Measures in real pixels: a 540 x 960 window on a display of density 2 gives 1080 x 1920.
RenderTarget::Size RenderTarget::DrawableSize() const
{
    Size size{0, 0};
    SDL_GetRendererOutputSize(_windowRenderer != nullptr ? _windowRenderer : _renderer, &size.x, &size.y);
    return size;
}

RenderTarget::Size RenderTarget::PixelSize() const
{
    // The surface wins over the window, so between a resize and RemakeSurface this is still the
    // size being drawn into, not the window's new one.
    if (_surface != nullptr)
    {
        return {_surface->w, _surface->h};
    }
    return _window != nullptr ? DrawableSize() : Size{0, 0};
}

void RenderTarget::WindowSize(int& width, int& height) const
{
    if (_window == nullptr)
    {
        Size size = PixelSize();
        width = size.x;
        height = size.y;
        return;
    }
    SDL_GetWindowSize(_window, &width, &height);
}

bool RenderTarget::OpenOffscreen(int width, int height)
{
    Close();
    if (!MakeSurface(width, height))
    {
        Log::Error("Off-screen target of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels cannot be made: " + SDL_GetError());
        Close();
        return false;
    }
    return true;
}

// Each handle is checked and then nulled, so closing twice, or closing a half-opened target, does
// no harm.
void RenderTarget::Close()
{
    // The frame texture and the drawing renderer go before the renderer that shows them.
    FreeSurface();
    if (_windowRenderer != nullptr)
    {
        SDL_DestroyRenderer(_windowRenderer);
        _windowRenderer = nullptr;
    }
    if (_window != nullptr)
    {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_videoInitialised)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _videoInitialised = false;
    }
}

bool RenderTarget::SavePng(const std::string& path) const
{
    if (_renderer == nullptr)
    {
        Log::Error("Screenshot '" + path + "' not written: there is no render target");
        return false;
    }
    // For a window drawn in memory this is the surface's size, matching the renderer that is read
    // from below.
    Size size = PixelSize();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> pixels(
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    // Reading back through the renderer works the same for windows and surfaces.
    if (!pixels ||
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) != 0)
    {
        Log::Error("Screenshot '" + path + "' not written: the pixels cannot be read: " + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(pixels.get(), path.c_str()) != 0)
    {
        Log::Error("Screenshot '" + path + "' not written: " + IMG_GetError());
        return false;
    }
    return true;
}

void RenderTarget::Present()
{
    if (_windowRenderer != nullptr)
    {
        // What the software renderer still holds queued must be in the surface first.
        SDL_RenderFlush(_renderer);
        // The whole surface is copied row by row using its pitch; the texture has the same size
        // because MakeSurface creates both together.
        SDL_UpdateTexture(_frame, nullptr, _surface->pixels, _surface->pitch);
        SDL_RenderCopy(_windowRenderer, _frame, nullptr, nullptr);
        SDL_RenderPresent(_windowRenderer);
        return;
    }
    if (_window != nullptr)
    {
        SDL_RenderPresent(_renderer);
    }
}

} // namespace engine
