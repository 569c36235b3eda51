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
                               SDL_WINDOW_RESIZABLE);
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
    // Smooth scaling of the frame to the window's size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (_frame == nullptr || SDL_SetRenderTarget(_renderer, _frame) != 0)
    {
        Log::Warning(std::string("The window draws without scaling (no frame texture): ") + SDL_GetError());
        if (_frame != nullptr)
        {
            SDL_DestroyTexture(_frame);
            _frame = nullptr;
        }
    }
    _width = width;
    _height = height;
    return true;
}

namespace
{
// The frame's place in an area of that size: as large as fits, centred, its shape kept.
SDL_FRect Fit(int frameWidth, int frameHeight, int areaWidth, int areaHeight)
{
    float scale = std::min(static_cast<float>(areaWidth) / static_cast<float>(frameWidth),
                           static_cast<float>(areaHeight) / static_cast<float>(frameHeight));
    float w = static_cast<float>(frameWidth) * scale;
    float h = static_cast<float>(frameHeight) * scale;
    return {(static_cast<float>(areaWidth) - w) * 0.5f, (static_cast<float>(areaHeight) - h) * 0.5f, w, h};
}
} // namespace

Vector2 RenderTarget::WindowToFrame(Vector2 point) const
{
    if (_window == nullptr || _frame == nullptr)
    {
        return point;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_FRect place = Fit(_width, _height, w, h);
    return {(point.x - place.x) * static_cast<float>(_width) / place.w,
            (point.y - place.y) * static_cast<float>(_height) / place.h};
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
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> pixels(
        SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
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
    if (_window == nullptr)
    {
        return;
    }
    if (_frame == nullptr)
    {
        SDL_RenderPresent(_renderer);
        return;
    }
    SDL_SetRenderTarget(_renderer, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    SDL_FRect place = Fit(_width, _height, w, h);
    auto fw = static_cast<float>(w);
    auto fh = static_cast<float>(h);
    float right = place.x + place.w;
    float bottom = place.y + place.h;
    // The frame's outer columns stretched over the sides, its outer rows over the top and the
    // bottom: the sky, the ground and the keyboard panel run on to the window's edges.
    const SDL_Rect leftColumn{0, 0, 1, _height};
    const SDL_Rect rightColumn{_width - 1, 0, 1, _height};
    const SDL_Rect topRow{0, 0, _width, 1};
    const SDL_Rect bottomRow{0, _height - 1, _width, 1};
    const SDL_FRect leftSide{0.0f, place.y, place.x, place.h};
    const SDL_FRect rightSide{right, place.y, fw - right, place.h};
    const SDL_FRect top{0.0f, 0.0f, fw, place.y};
    const SDL_FRect below{0.0f, bottom, fw, fh - bottom};
    SDL_RenderCopyF(_renderer, _frame, &leftColumn, &leftSide);
    SDL_RenderCopyF(_renderer, _frame, &rightColumn, &rightSide);
    SDL_RenderCopyF(_renderer, _frame, &topRow, &top);
    SDL_RenderCopyF(_renderer, _frame, &bottomRow, &below);
    SDL_RenderCopyF(_renderer, _frame, nullptr, &place);
    SDL_RenderPresent(_renderer);
    SDL_SetRenderTarget(_renderer, _frame);
}

} // namespace engine
