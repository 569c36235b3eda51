/*
 * Answers static input queries by forwarding each one to the InputSystem that Current picks at
 * that moment, so no input state is cached between calls. Reads share that one path and also work
 * without a runtime. The multi-touch setter is the exception: it looks up the runtime itself,
 * because Current gives read-only access.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

#include <stdexcept>
#include <string>

namespace engine
{
namespace
{
// The queries only read; with no runtime they answer from a default, empty state.
const InputSystem& Current()
{
    static const InputSystem idle;
    Runtime* runtime = Runtime::Current();
    // Both branches are lvalues, so this yields a reference to the live system or to idle, never a
    // copy.
    return runtime == nullptr ? idle : runtime->System<InputSystem>();
}
} // namespace

bool Input::GetMouseButtonDown(int button)
{
    return Current().ButtonDown(button);
}
bool Input::GetMouseButton(int button)
{
    return Current().ButtonHeld(button);
}
bool Input::GetMouseButtonUp(int button)
{
    return Current().ButtonUp(button);
}
Vector2 Input::MousePosition()
{
    return Current().PointerPosition();
}

int Input::TouchCount()
{
    return static_cast<int>(Current().Touches().size());
}

Touch Input::GetTouch(int index)
{
    const auto& touches = Current().Touches();
    // The negative test comes first, so the cast to std::size_t below can't wrap. With two
    // touches, 0 and 1 pass and 2 throws.
    if (index < 0 || index >= static_cast<int>(touches.size()))
    {
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " outside the " +
                                std::to_string(touches.size()) + " touches of this frame");
    }
    // Returned by value, so the caller's Touch does not change with later frames.
    return touches[static_cast<std::size_t>(index)];
}

float Input::GetAxis(std::string_view name)
{
    Vector2 delta = Current().PointerDelta();
    // Names must match exactly, including case and the space; "mouse x" falls through to 0.
    if (name == "Mouse X")
    {
        return delta.x * InputSystem::MouseAxisScale;
    }
    if (name == "Mouse Y")
    {
        return delta.y * InputSystem::MouseAxisScale;
    }
    return 0.0f;
}

bool Input::MultiTouchEnabled()
{
    return Current().MultiTouch();
}
void Input::SetMultiTouchEnabled(bool enabled)
{
    // With no runtime the call does nothing, and the setting is not kept for a runtime created
    // later.
    if (Runtime* runtime = Runtime::Current())
    {
        runtime->System<InputSystem>().SetMultiTouch(enabled);
    }
}

bool Input::GetKeyDown(KeyCode key)
{
    return Current().KeyDown(key);
}
bool Input::GetKey(KeyCode key)
{
    return Current().KeyHeld(key);
}
bool Input::GetKeyUp(KeyCode key)
{
    return Current().KeyUp(key);
}

int Input::ScreenWidth()
{
    return Current().ScreenWidth();
}
int Input::ScreenHeight()
{
    return Current().ScreenHeight();
}

} // namespace engine
