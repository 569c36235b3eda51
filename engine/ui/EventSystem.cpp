/*
 * Turns button states into press, drag, release and click calls on UI components. PollInput looks
 * at each button in turn and calls BeginPress, Drag or EndPress, which share that button's Press
 * record. The target is chosen once, at the press, by a raycast and a climb to the nearest object
 * with a handler. It stays fixed until the release, so drags and the release still reach it after
 * the pointer has left it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace engine
{
namespace
{
// Uses the same test as Deliver, so an object chosen by it has a receiver at that moment. An
// object whose handlers are all disabled is passed over, and the climb goes on to its parent.
bool HasHandler(const GameObject& go)
{
    for (const auto& c : go.Components())
    {
        if (c->IsActiveAndEnabled() && c->AcceptsPointerEvents())
        {
            return true;
        }
    }
    return false;
}

// Calls the hook on every enabled accepting component of the object. The list is taken
// first and each entry checked again: a hook may destroy, disable or add components.
template <class Hook> void Deliver(GameObject* target, const PointerEventData& data, Hook hook)
{
    if (target == nullptr)
    {
        return;
    }
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->Components())
    {
        if (c->IsActiveAndEnabled() && c->AcceptsPointerEvents())
        {
            receivers.emplace_back(c.get());
        }
    }
    for (const auto& receiver : receivers)
    {
        if (Component* c = receiver.Get(); c != nullptr && c->IsActiveAndEnabled())
        {
            hook(*c, data);
        }
    }
}

void TracePointer(const char* op, int button, const GameObject* target, Vector2 position)
{
    if (Trace::Enabled())
    {
        Trace::Record("pointer", {{"op", op},
                                  {"button", button},
                                  {"object", target != nullptr ? nlohmann::json(target->Name()) : nullptr},
                                  {"pos", {position.x, position.y}}});
    }
}
} // namespace

EventSystem::EventSystem() : _input(&Runtime::Current()->System<InputSystem>())
{
    // Made after the input system, so the snapshot is taken before this system reads it.
}

EventSystem* EventSystem::Current()
{
    return Runtime::CurrentSystem<EventSystem>();
}

// The upper bounds are exclusive: on a screen 800 wide, x = 799.5 can hit and x = 800 cannot.
GameObject* EventSystem::RaycastAt(Vector2 screenPoint) const
{
    // Nothing can be touched off the screen, even where an element's rectangle reaches.
    if (screenPoint.x < 0.0f || screenPoint.y < 0.0f || screenPoint.x >= static_cast<float>(_input->ScreenWidth()) ||
        screenPoint.y >= static_cast<float>(_input->ScreenHeight()))
    {
        return nullptr;
    }
    CanvasSystem* canvases = Runtime::Current()->FindSystem<CanvasSystem>();
    Graphic* hit = canvases != nullptr ? canvases->Raycast(screenPoint) : nullptr;
    return hit != nullptr ? &hit->GetGameObject() : nullptr;
}

GameObject* EventSystem::PointerHandlerAt(Vector2 screenPoint) const
{
    GameObject* hit = RaycastAt(screenPoint);
    // The climb starts at the hit object itself and follows parents only. Graphics behind the hit
    // one are not tried, so a picture without a handler blocks what it covers.
    for (Transform* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr; t = t->Parent())
    {
        if (HasHandler(t->GetGameObject()))
        {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const
{
    return RaycastAt(_input->PointerPosition()) != nullptr;
}

// Reads the button's press record, so it must run after BeginPress has filled it and before
// EndPress clears it.
PointerEventData EventSystem::MakeData(int button, Vector2 position, Vector2 delta) const
{
    const Press& press = _presses[static_cast<std::size_t>(button)];
    PointerEventData data;
    data.Position = position;
    data.Delta = delta;
    data.PressPosition = press.Position;
    data.Button = button;
    data.PressObject = press.Target;
    data.Dragging = press.Dragging;
    return data;
}

void EventSystem::PollInput()
{
    Vector2 position = _input->PointerPosition();
    Vector2 delta = position - _lastPosition;
    _lastPosition = position;
    for (int b = 0; b < InputSystem::MouseButtonCount; ++b)
    {
        bool down = _input->ButtonDown(b);
        bool up = _input->ButtonUp(b);
        bool held = _input->ButtonHeld(b);
        // Begin and then end, as done below, would close the new press at once and leave a held
        // button with no press to drag or release.
        if (down && up && held)
        {
            // Released and pressed again within one frame: finish the old press first.
            EndPress(b, position);
            BeginPress(b, position);
            continue;
        }
        // A press and release within one frame sets down and up but not held: it begins here and
        // ends below, so a quick tap still clicks.
        if (down)
        {
            BeginPress(b, position);
        }
        else if (held && delta != Vector2{})
        {
            // The frame that begins a press sends no drag, even if the pointer moved in it.
            Drag(b, position, delta);
        }
        if (up)
        {
            EndPress(b, position);
        }
    }
}

void EventSystem::BeginPress(int button, Vector2 position)
{
    Press& press = _presses[static_cast<std::size_t>(button)];
    // Filled before delivery because MakeData reads it. A press on nothing is active too, with a
    // null target: its release is traced but delivered to nobody.
    press = Press{true, Ref<GameObject>(PointerHandlerAt(position)), position, false};
    TracePointer("down", button, press.Target.Get(), position);
    Deliver(press.Target.Get(), MakeData(button, position, {}),
            [](Component& c, const PointerEventData& d) { c.OnPointerDown(d); });
}

void EventSystem::Drag(int button, Vector2 position, Vector2 delta)
{
    Press& press = _presses[static_cast<std::size_t>(button)];
    if (!press.Active)
    {
        return;
    }
    // Set before MakeData copies it, so the first OnDrag already reports Dragging as true.
    press.Dragging = true;
    Deliver(press.Target.Get(), MakeData(button, position, delta),
            [](Component& c, const PointerEventData& d) { c.OnDrag(d); });
}

void EventSystem::EndPress(int button, Vector2 position)
{
    Press& press = _presses[static_cast<std::size_t>(button)];
    if (!press.Active)
    {
        return;
    }
    // Copied before the record is cleared, so the up and click hooks still learn the press
    // position, object and dragging state. Clearing comes before the hooks, so the press is
    // already over when they run.
    PointerEventData data = MakeData(button, position, {});
    GameObject* target = press.Target.Get();
    press = Press{};
    TracePointer("up", button, target, position);
    Deliver(target, data, [](Component& c, const PointerEventData& d) { c.OnPointerUp(d); });
    // The target is looked up again: an up handler may have destroyed or moved it.
    GameObject* pressed = data.PressObject.Get();
    // Handler objects are compared, not graphics: pressing a label and releasing on the background
    // clicks if both lead up to the same object. Dragging in between does not cancel it. The null
    // test keeps a press and release over nothing from matching.
    if (pressed != nullptr && PointerHandlerAt(position) == pressed)
    {
        TracePointer("click", button, pressed, position);
        Deliver(pressed, data, [](Component& c, const PointerEventData& d) { c.OnPointerClick(d); });
    }
}

} // namespace engine
