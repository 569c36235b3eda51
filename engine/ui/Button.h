#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ButtonClickEvent.h"

namespace engine
{

class Graphic;

/// A clickable UI element: a primary-button click on it calls its click listeners while it is
/// interactable. A non-interactable button still takes the pointer (so the press does not
/// reach what lies behind) but does not click. Its target graphic (by default the graphic on
/// its own object) is tinted by state: normal, pressed while the pointer is down on it, and
/// disabled while not interactable.
class Button : public Component
{
public:
    ButtonClickEvent& OnClick() { return _onClick; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// The graphic tinted by state: the one set, else the graphic on the button's own object.
    Graphic* TargetGraphic();
    void SetTargetGraphic(Graphic* graphic);

    /// Calls the click listeners as a click would, if the button is active, enabled and
    /// interactable.
    void Press();

    bool AcceptsPointerEvents() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    static void Describe(TypeBuilder<Button>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyTint();

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Color _normalColor = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    ButtonClickEvent _onClick;

    bool _pressed = false;
};

} // namespace engine
