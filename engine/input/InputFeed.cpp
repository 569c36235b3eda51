/*
 * Turns each input call into an event for the current runtime's InputSystem. Pointer, touch and
 * key calls go through Feed, which packs them into one common shape and queues them; Target finds
 * the system or logs the drop. SetScreenSize uses Target too, but calls the system directly.
 */
#include "engine/input/InputFeed.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

#include <string>

namespace engine
{
namespace
{
// Returns null after logging when there is no runtime, so callers must test the result. The name
// in what only serves the log message.
InputSystem* Target(const char* what)
{
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr)
    {
        Log::Error(std::string("InputFeed::") + what + ": no runtime exists; the input is dropped");
        return nullptr;
    }
    return &runtime->System<InputSystem>();
}

// The meaning of code depends on kind: a button for pointer events, a finger id for touches, a
// KeyCode value for keys. Events without a place carry a default position.
void Feed(const char* what, InputSystem::FeedKind kind, int code, Vector2 position = {})
{
    if (InputSystem* system = Target(what))
    {
        system->Queue({kind, code, position});
    }
}
} // namespace

void InputFeed::PointerDown(int button, Vector2 position)
{
    Feed("PointerDown", InputSystem::FeedKind::PointerDown, button, position);
}
void InputFeed::PointerUp(int button, Vector2 position)
{
    Feed("PointerUp", InputSystem::FeedKind::PointerUp, button, position);
}
void InputFeed::PointerMove(Vector2 position)
{
    // A move belongs to no button, so the 0 is only a filler.
    Feed("PointerMove", InputSystem::FeedKind::PointerMove, 0, position);
}
void InputFeed::TouchDown(int fingerId, Vector2 position)
{
    Feed("TouchDown", InputSystem::FeedKind::TouchDown, fingerId, position);
}
void InputFeed::TouchMove(int fingerId, Vector2 position)
{
    Feed("TouchMove", InputSystem::FeedKind::TouchMove, fingerId, position);
}
void InputFeed::TouchUp(int fingerId, Vector2 position)
{
    Feed("TouchUp", InputSystem::FeedKind::TouchUp, fingerId, position);
}
void InputFeed::TouchCancel(int fingerId)
{
    Feed("TouchCancel", InputSystem::FeedKind::TouchCancel, fingerId);
}
void InputFeed::KeyDown(KeyCode key)
{
    Feed("KeyDown", InputSystem::FeedKind::KeyDown, static_cast<int>(key));
}
void InputFeed::KeyUp(KeyCode key)
{
    Feed("KeyUp", InputSystem::FeedKind::KeyUp, static_cast<int>(key));
}
void InputFeed::SetScreenSize(int width, int height)
{
    if (InputSystem* system = Target("SetScreenSize"))
    {
        // Bypasses the queue, so the new size is set ahead of events queued earlier but not yet
        // applied.
        system->SetScreenSize(width, height);
    }
}

} // namespace engine
