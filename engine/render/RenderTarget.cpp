#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace engine
{

RenderTarget::~RenderTarget()
{
    Close();
}

bool RenderTarget::OpenWindow(const std::string& title, int width, int height, std::string& whyNot)
{
    Close();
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
    _videoInitialised = true;
    std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    bool virtualDriver = driver == "offscreen" || driver == "dummy";
    if (virtualDriver && !driverChosen)
    {
        whyNot = "SDL found no display and fell back to its '" + std::string(driver) + "' driver";
        Close();
        return false;
    }
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window != nullptr)
    {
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
    return true;
}

RenderTarget::Size RenderTarget::PixelSize() const
{
    if (_window == nullptr)
    {
        return {_width, _height};
    }
    Size size{0, 0};
    SDL_GetRendererOutputSize(_renderer, &size.x, &size.y);
    return size;
}

void RenderTarget::WindowSize(int& width, int& height) const
{
    if (_window == nullptr)
    {
        width = _width;
        height = _height;
        return;
    }
    SDL_GetWindowSize(_window, &width, &height);
}

bool RenderTarget::OpenOffscreen(int width, int height)
{
    Close();
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface != nullptr)
    {
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    }
    if (_renderer == nullptr)
    {
        Log::Error("Off-screen target of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels cannot be made: " + SDL_GetError());
        Close();
        return false;
    }
    _width = width;
    _height = height;
    return true;
}

void RenderTarget::Close()
{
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
    _width = 0;
    _height = 0;
}

bool RenderTarget::SavePng(const std::string& path) const
{
    if (_renderer == nullptr)
    {
        Log::Error("Screenshot '" + path + "' not written: there is no render target");
        return false;
    }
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
    if (_window != nullptr)
    {
        SDL_RenderPresent(_renderer);
    }
}

} // namespace engine
