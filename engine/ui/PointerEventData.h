#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine
{

/// What a pointer hook learns about the pointer (see Component::OnPointerDown and friends).
/// Positions are screen pixels, origin bottom-left, y up.
struct PointerEventData
{
    /// Where the pointer is now.
    Vector2 Position;
    /// Movement since the last frame's snapshot.
    Vector2 Delta;
    /// Where the press began.
    Vector2 PressPosition;
    /// 0 primary, 1 secondary, 2 middle.
    int Button = 0;
    /// The object that took the press (null when it is gone).
    Ref<GameObject> PressObject;
    /// True once the pointer has moved while pressed.
    bool Dragging = false;
};

} // namespace engine
