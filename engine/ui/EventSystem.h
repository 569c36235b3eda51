#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vector2.h"
#include "engine/input/InputSystem.h"

#include <array>

namespace engine
{

class GameObject;
struct PointerEventData;

/// Delivers pointer events from the input snapshot to UI elements, right after the snapshot
/// is taken (so before Start and Update). A press goes to the topmost raycast target under
/// the pointer, or rather to the nearest object at or above it with a component that accepts
/// pointer events; a target without such a component swallows the press. That object gets
/// OnPointerDown, then OnDrag whenever the pointer moves while held, then OnPointerUp when
/// the button is released (wherever the pointer is), and OnPointerClick when the release
/// happens over that same object. Every enabled accepting component on the object is called,
/// in component order. Only the mouse pointer is followed: touches reach the UI when their
/// feeder also feeds pointer events.
class EventSystem : public RuntimeSystem
{
public:
    EventSystem();

    /// The current runtime's event system (made on first use), or null with no runtime.
    static EventSystem* Current();

    /// The object a press at the screen point would go to, or null.
    GameObject* PointerHandlerAt(Vector2 screenPoint) const;
    /// The topmost raycast target's object under the screen point, or null; null off the screen.
    GameObject* RaycastAt(Vector2 screenPoint) const;
    /// True when the pointer is over a raycast target now.
    bool IsPointerOverGameObject() const;

    void PollInput() override;

private:
    struct Press
    {
        bool Active = false;
        Ref<GameObject> Target;
        Vector2 Position;
        bool Dragging = false;
    };

    void BeginPress(int button, Vector2 position);
    void Drag(int button, Vector2 position, Vector2 delta);
    void EndPress(int button, Vector2 position);
    PointerEventData MakeData(int button, Vector2 position, Vector2 delta) const;

    InputSystem* _input;
    std::array<Press, InputSystem::MouseButtonCount> _presses;
    Vector2 _lastPosition;
};

} // namespace engine
