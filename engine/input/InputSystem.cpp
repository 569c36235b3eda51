#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine
{

void InputSystem::PollInput()
{
    for (ButtonState& button : _buttons)
    {
        button.Down = button.Up = false;
    }
    // Keys that are up and unchanged carry no state; drop them so the map stays small.
    std::erase_if(_keys, [](const auto& entry) { return !entry.second.Held; });
    for (auto& [code, key] : _keys)
    {
        key.Down = key.Up = false;
    }
    _previousPointer = _pointer;
    BeginTouchFrame();

    // Take the queue first: a feed arriving while we apply belongs to the next frame. The two
    // buffers trade places each frame, so neither is freed and reallocated.
    _applying.clear();
    _applying.swap(_queue);
    for (const FeedEvent& event : _applying)
    {
        Apply(event);
    }
    FinishTouchFrame();
}

void InputSystem::Press(ButtonState& state)
{
    if (!state.Held)
    {
        state.Held = true;
        state.Down = true;
    }
}

void InputSystem::Release(ButtonState& state)
{
    if (state.Held)
    {
        state.Held = false;
        state.Up = true;
    }
}

InputSystem::ButtonState InputSystem::KeyState(KeyCode key) const
{
    auto it = _keys.find(static_cast<int>(key));
    return it == _keys.end() ? ButtonState{} : it->second;
}

void InputSystem::Apply(const FeedEvent& event)
{
    switch (event.Kind)
    {
        case FeedKind::PointerDown:
        case FeedKind::PointerUp:
            _pointer = event.Position;
            if (!ValidButton(event.Code))
            {
                Log::Error("Input: pointer button " + std::to_string(event.Code) + " is not 0, 1 or 2; ignored");
                return;
            }
            event.Kind == FeedKind::PointerDown ? Press(_buttons[event.Code]) : Release(_buttons[event.Code]);
            return;
        case FeedKind::PointerMove:
            _pointer = event.Position;
            return;
        case FeedKind::TouchDown:
            TouchDown(event.Code, event.Position);
            return;
        case FeedKind::TouchMove:
            if (TouchRecord* touch = ActiveTouch(event.Code))
            {
                touch->Current.Position = event.Position;
            }
            return;
        case FeedKind::TouchUp:
            TouchEnd(event.Code, event.Position, TouchPhase::Ended, true);
            return;
        case FeedKind::TouchCancel:
            TouchEnd(event.Code, event.Position, TouchPhase::Canceled, false);
            return;
        case FeedKind::KeyDown:
            Press(_keys[event.Code]);
            return;
        case FeedKind::KeyUp:
            Release(_keys[event.Code]);
            return;
    }
}

void InputSystem::BeginTouchFrame()
{
    // Touches that ended or were canceled last frame are gone now.
    std::erase_if(_touches, [](const TouchRecord& t)
                  { return t.Current.Phase == TouchPhase::Ended || t.Current.Phase == TouchPhase::Canceled; });
    for (TouchRecord& touch : _touches)
    {
        touch.FramePosition = touch.Current.Position;
        touch.Current.Phase = touch.EndPending ? touch.PendingPhase : TouchPhase::Stationary;
        touch.EndPending = false;
    }
}

InputSystem::TouchRecord* InputSystem::ActiveTouch(int fingerId)
{
    // A finger is active from its down until its end; an ended record with the same id may
    // still sit in this frame's list beside a new touch of that finger.
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [fingerId](const TouchRecord& t)
                           {
                               return t.Current.FingerId == fingerId && !t.EndPending &&
                                      t.Current.Phase != TouchPhase::Ended && t.Current.Phase != TouchPhase::Canceled;
                           });
    return it == _touches.end() ? nullptr : &*it;
}

void InputSystem::TouchDown(int fingerId, Vector2 position)
{
    if (TouchRecord* existing = ActiveTouch(fingerId))
    {
        // A repeated down for a held finger (lost up event) continues the same touch.
        existing->Current.Position = position;
        return;
    }
    TouchRecord record;
    record.Current.FingerId = fingerId;
    record.Current.Position = position;
    record.Current.Phase = TouchPhase::Began;
    record.FramePosition = position;
    record.Unreported = !_multiTouch && std::any_of(_touches.begin(), _touches.end(),
                                                    [](const TouchRecord& t) { return !t.Unreported; });
    _touches.push_back(record);
}

void InputSystem::TouchEnd(int fingerId, Vector2 position, TouchPhase phase, bool hasPosition)
{
    TouchRecord* touch = ActiveTouch(fingerId);
    if (touch == nullptr)
    {
        return; // an end for a finger that went down before this runtime existed
    }
    if (hasPosition)
    {
        touch->Current.Position = position;
    }
    if (touch->Current.Phase == TouchPhase::Began)
    {
        touch->EndPending = true;
        touch->PendingPhase = phase;
    }
    else
    {
        touch->Current.Phase = phase;
    }
}

void InputSystem::FinishTouchFrame()
{
    _reported.clear();
    for (TouchRecord& touch : _touches)
    {
        if (touch.Current.Phase == TouchPhase::Began)
        {
            touch.FramePosition = touch.Current.Position; // a new touch has not moved yet
        }
        touch.Current.DeltaPosition = touch.Current.Position - touch.FramePosition;
        if (touch.Current.Phase == TouchPhase::Stationary && touch.Current.DeltaPosition != Vector2{})
        {
            touch.Current.Phase = TouchPhase::Moved;
        }
        if (!touch.Unreported && (_multiTouch || _reported.empty()))
        {
            _reported.push_back(touch.Current);
        }
    }
}

void InputSystem::SetMultiTouch(bool enabled)
{
    _multiTouch = enabled;
    if (enabled)
    {
        return;
    }
    // Switching off keeps the first reported finger; the others stay hidden until they lift,
    // so no touch ever appears in the middle of its life.
    bool first = true;
    for (TouchRecord& touch : _touches)
    {
        if (!touch.Unreported)
        {
            touch.Unreported = !first;
            first = false;
        }
    }
    if (_reported.size() > 1)
    {
        _reported.resize(1);
    }
}

void InputSystem::SetScreenSize(int width, int height)
{
    if (width < 1 || height < 1)
    {
        Log::Error("Input: screen size " + std::to_string(width) + " x " + std::to_string(height) +
                   " refused; both sides must be at least 1 pixel");
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
}

} // namespace engine
