/*
 * Drains SDL's event queue and passes mouse, touch and key events to the engine's input feed in
 * the order they come. Mouse points and finger fractions both go through the window-to-screen
 * mapping and then into the engine's screen axes. A finger is reported twice, as a touch and as
 * pointer button 0, while the mouse events SDL makes from touches are dropped. No state is kept
 * here between calls.
 */
#include "app/SdlInput.h"

#include "app/ScreenPoint.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>

namespace app
{
namespace
{
// A window point on the game's screen: the window may have been resized around the game.
engine::Vector2 WindowToScreen(float x, float y)
{
    engine::RenderSystem* render = engine::RenderSystem::Current();
    // Without a render system the window point is taken as a screen point unchanged.
    engine::Vector2 at = render != nullptr ? render->WindowToScreen({x, y}) : engine::Vector2{x, y};
    return FromTopLeft(at.x, at.y);
}

// Fingers come as fractions of the window.
engine::Vector2 FingerToScreen(const SDL_TouchFingerEvent& e)
{
    engine::RenderSystem* render = engine::RenderSystem::Current();
    // The game's screen size is the fallback when there is no window to ask. In a window 800 wide,
    // a finger at x = 0.25 becomes window point 200, which is then mapped like a mouse point.
    int w = engine::Input::ScreenWidth();
    int h = engine::Input::ScreenHeight();
    if (render != nullptr && render->Window() != nullptr)
    {
        SDL_GetWindowSize(render->Window(), &w, &h);
    }
    return WindowToScreen(e.x * static_cast<float>(w), e.y * static_cast<float>(h));
}

// The numbering differs from SDL's, where middle is 2 and right is 3. Buttons without a number
// here give -1, which the caller drops.
int ButtonOf(Uint8 sdlButton)
{
    switch (sdlButton)
    {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

engine::KeyCode KeyOf(SDL_Keycode key)
{
    // Letters are mapped by their distance from a, so c becomes A + 2. This needs the engine's
    // letter codes to be consecutive.
    if (key >= SDLK_a && key <= SDLK_z)
    {
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::A) + (key - SDLK_a));
    }
    switch (key)
    {
        case SDLK_SPACE:
            return engine::KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::KeyCode::Return;
        case SDLK_BACKSPACE:
            return engine::KeyCode::Backspace;
        case SDLK_ESCAPE:
            return engine::KeyCode::Escape;
        default:
            // None marks a key the game does not use; the event loop skips it.
            return engine::KeyCode::None;
    }
}
} // namespace

bool PumpSdlEvents()
{
    bool open = true;
    SDL_Event e;
    // A quit event only clears the flag. The loop still empties the queue, so input that arrived
    // behind it is delivered too.
    while (SDL_PollEvent(&e) != 0)
    {
        switch (e.type)
        {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_MOUSEMOTION:
                // Finger motion moves the pointer in its own case below, so the mouse copy of it
                // is left out.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                {
                    engine::InputFeed::PointerMove(
                        WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            {
                int button = ButtonOf(e.button.button);
                // Touches arrive as fingers below; their mouse copies would press twice.
                if (button < 0 || e.button.which == SDL_TOUCH_MOUSEID)
                {
                    break;
                }
                engine::Vector2 at = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN)
                {
                    engine::InputFeed::PointerDown(button, at);
                }
                else
                {
                    engine::InputFeed::PointerUp(button, at);
                }
                break;
            }
            case SDL_FINGERDOWN:
                // SDL's finger ids are 64 bits wide and are narrowed to int. Down, motion and up
                // must use the same cast, or a touch would not be matched with its own release.
                engine::InputFeed::TouchDown(static_cast<int>(e.tfinger.fingerId), FingerToScreen(e.tfinger));
                engine::InputFeed::PointerDown(0, FingerToScreen(e.tfinger));
                break;
            case SDL_FINGERMOTION:
                engine::InputFeed::TouchMove(static_cast<int>(e.tfinger.fingerId), FingerToScreen(e.tfinger));
                engine::InputFeed::PointerMove(FingerToScreen(e.tfinger));
                break;
            case SDL_FINGERUP:
                engine::InputFeed::TouchUp(static_cast<int>(e.tfinger.fingerId), FingerToScreen(e.tfinger));
                engine::InputFeed::PointerUp(0, FingerToScreen(e.tfinger));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            {
                engine::KeyCode key = KeyOf(e.key.keysym.sym);
                // Key repeats are dropped, so a held key gives one KeyDown however long it is
                // held.
                if (key == engine::KeyCode::None || (e.type == SDL_KEYDOWN && e.key.repeat != 0))
                {
                    break;
                }
                if (e.type == SDL_KEYDOWN)
                {
                    engine::InputFeed::KeyDown(key);
                }
                else
                {
                    engine::InputFeed::KeyUp(key);
                }
                break;
            }
            default:
                break;
        }
    }
    return open;
}

} // namespace app
