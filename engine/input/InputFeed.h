#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Input.h"

namespace engine
{

/// The one way input enters the engine, used alike by the SDL event pump of the app and by
/// scripts and tests. Every call queues an event on the current runtime's InputSystem; the
/// queue is applied in order at the next input snapshot (step 2 of the frame). Positions
/// are screen pixels, origin bottom-left, y up. Feeding with no runtime logs an error and
/// drops the event.
class InputFeed
{
public:
    static void PointerDown(int button, Vector2 position);
    static void PointerUp(int button, Vector2 position);
    static void PointerMove(Vector2 position);

    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId, Vector2 position);
    /// The system took the touch away (phase Canceled instead of Ended).
    static void TouchCancel(int fingerId);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);

    /// Takes effect at once (not at the next snapshot); a size below 1 pixel is refused
    /// with a logged error.
    static void SetScreenSize(int width, int height);
};

} // namespace engine
