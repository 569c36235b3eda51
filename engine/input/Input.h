#pragma once

#include "engine/core/Vector2.h"

#include <string_view>

namespace engine
{

/// Where a touch is in its life, as seen by one frame's snapshot.
enum class TouchPhase
{
    Began,      ///< the finger went down this frame
    Moved,      ///< the finger moved since the last frame
    Stationary, ///< the finger is down and did not move since the last frame
    Ended,      ///< the finger was lifted this frame; the touch is gone next frame
    Canceled    ///< the system took the touch away this frame; gone next frame
};

/// One finger on the screen in this frame's snapshot.
struct Touch
{
    int FingerId = 0;
    Vector2 Position;      ///< screen pixels, origin bottom-left, y up
    Vector2 DeltaPosition; ///< movement since the last frame's snapshot (zero when it began)
    TouchPhase Phase = TouchPhase::Began;
};

/// Keyboard keys by key code: the ASCII code of the key's character (lower-case letters).
enum class KeyCode : int
{
    None = 0,
    Backspace = 8,
    Return = 13,
    Escape = 27,
    Space = 32,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z = 122
};

/// Static facade over the current runtime's InputSystem: the state of this frame's input
/// snapshot, taken before Start and Update. With no runtime every query answers "nothing
/// pressed" and the default screen size.
class Input
{
public:
    /// True in the frame the button went down (0 primary, 1 secondary, 2 middle).
    static bool GetMouseButtonDown(int button);
    /// True while the button is held.
    static bool GetMouseButton(int button);
    /// True in the frame the button went up. A press and release fed within one frame
    /// show both GetMouseButtonDown and GetMouseButtonUp in that frame.
    static bool GetMouseButtonUp(int button);
    /// Pointer position in screen pixels, origin bottom-left, y up.
    static Vector2 MousePosition();

    /// Number of touches reported this frame (at most one with multi-touch off).
    static int TouchCount();
    /// The touch at index in [0, TouchCount()), in the order the fingers went down.
    /// Throws std::out_of_range for any other index.
    static Touch GetTouch(int index);

    /// "Mouse X" / "Mouse Y": pointer movement this frame in pixels times 0.1; 0 for
    /// every other name.
    static float GetAxis(std::string_view name);

    static bool MultiTouchEnabled();
    /// Off: only the first finger is reported; fingers that go down while another is
    /// held stay unreported for their whole life. On by default.
    static void SetMultiTouchEnabled(bool enabled);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    /// Screen size in pixels; 540 x 960 until a feeder sets it.
    static int ScreenWidth();
    static int ScreenHeight();
};

} // namespace engine
