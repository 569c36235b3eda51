#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <string>

namespace engine
{
template <class T> class TypeBuilder;
}

namespace kit
{

/// A floating on-screen joystick: a UI element whose area takes pointer down, drag and up.
/// The ring and knob jump to where the pointer goes down, the knob follows the drag within
/// the ring's radius, and the drag's direction is published as a unit vector. On release both
/// return to where the ring rested at start-up. Positions are screen pixels (UI world space).
class JoystickMovement : public engine::Component
{
public:
    /// The first joystick created; a later one does not replace it.
    static engine::Ref<JoystickMovement> Instance;

    /// Unit direction of the current drag, or zero while idle or before the first movement.
    engine::Vector2 joystickVector;

    /// True while the joystick points somewhere (|x| + |y| of joystickVector is not 0).
    bool IsMoving() const { return joystickVector.x != 0.0f || joystickVector.y != 0.0f; }
    engine::Vector2 JoystickTouchPos() const { return joystickTouchPos; }
    engine::Vector2 JoystickOriginalPos() const { return joystickOriginalPos; }
    float JoystickRadius() const { return joystickRadius; }
    engine::GameObject* InnerJoystick() const { return innerJoystick.Get(); }
    engine::GameObject* OuterJoystick() const { return outerJoystick.Get(); }

    bool AcceptsPointerEvents() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    static void Describe(engine::TypeBuilder<JoystickMovement>& type);

protected:
    void Awake() override;
    /// Records the ring's resting place and the radius: the ring's height times the
    /// horizontal scale of this object's first child, halved.
    void Start() override;

private:
    bool HasParts() const;
    static void PlaceAt(engine::GameObject& element, engine::Vector2 position);

    engine::Ref<engine::GameObject> innerJoystick; // the knob
    engine::Ref<engine::GameObject> outerJoystick; // the ring
    std::string description;                       // a note for whoever edits the content
    engine::Vector2 joystickTouchPos;
    engine::Vector2 joystickOriginalPos;
    float joystickRadius = 0.0f;
};

} // namespace kit
