#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/input/Input.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace engine
{

/// The runtime's input state: feeds are queued as they arrive and applied in PollInput to
/// form this frame's snapshot, which stays fixed for the rest of the frame. Reached through
/// Runtime::Current()->System<InputSystem>(); Input and InputFeed are its static faces.
class InputSystem : public RuntimeSystem
{
public:
    enum class FeedKind
    {
        PointerDown,
        PointerUp,
        PointerMove,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp
    };
    /// One queued feed; Code is the button, finger id or key code.
    struct FeedEvent
    {
        FeedKind Kind;
        int Code = 0;
        Vector2 Position;
    };

    static constexpr int MouseButtonCount = 3;
    static constexpr int DefaultScreenWidth = 540;
    static constexpr int DefaultScreenHeight = 960;
    /// Axis units per pixel of pointer movement.
    static constexpr float MouseAxisScale = 0.1f;

    void Queue(const FeedEvent& event) { _queue.push_back(event); }
    void PollInput() override;

    bool ButtonDown(int button) const { return ValidButton(button) && _buttons[button].Down; }
    bool ButtonHeld(int button) const { return ValidButton(button) && _buttons[button].Held; }
    bool ButtonUp(int button) const { return ValidButton(button) && _buttons[button].Up; }
    Vector2 PointerPosition() const { return _pointer; }
    /// Pointer movement between the last snapshot and this one, in pixels.
    Vector2 PointerDelta() const { return _pointer - _previousPointer; }

    bool KeyDown(KeyCode key) const { return KeyState(key).Down; }
    bool KeyHeld(KeyCode key) const { return KeyState(key).Held; }
    bool KeyUp(KeyCode key) const { return KeyState(key).Up; }

    /// The touches reported this frame, in the order their fingers went down.
    const std::vector<Touch>& Touches() const { return _reported; }
    bool MultiTouch() const { return _multiTouch; }
    void SetMultiTouch(bool enabled);

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    void SetScreenSize(int width, int height);

private:
    /// Held is the state after this frame's feeds; Down/Up record a change during them, so a
    /// press and release in one frame show both.
    struct ButtonState
    {
        bool Held = false;
        bool Down = false;
        bool Up = false;
    };
    struct TouchRecord
    {
        Touch Current;
        Vector2 FramePosition; ///< position at the start of this frame's feeds
        bool Unreported = false;
        /// Set when the finger lifted in the frame it began: the end shows next frame so
        /// that the Began phase is never lost.
        bool EndPending = false;
        TouchPhase PendingPhase = TouchPhase::Ended;
    };

    static bool ValidButton(int button) { return button >= 0 && button < MouseButtonCount; }
    static void Press(ButtonState& state);
    static void Release(ButtonState& state);
    ButtonState KeyState(KeyCode key) const;
    void BeginTouchFrame();
    void Apply(const FeedEvent& event);
    void TouchDown(int fingerId, Vector2 position);
    void TouchEnd(int fingerId, Vector2 position, TouchPhase phase, bool hasPosition);
    TouchRecord* ActiveTouch(int fingerId);
    void FinishTouchFrame();

    std::vector<FeedEvent> _queue;
    // The events of the frame being applied; keeps its capacity for the queue of a later frame.
    std::vector<FeedEvent> _applying;
    std::array<ButtonState, MouseButtonCount> _buttons{};
    std::unordered_map<int, ButtonState> _keys;
    Vector2 _pointer;
    Vector2 _previousPointer;
    std::vector<TouchRecord> _touches;
    std::vector<Touch> _reported;
    bool _multiTouch = true;
    int _screenWidth = DefaultScreenWidth;
    int _screenHeight = DefaultScreenHeight;
};

} // namespace engine
