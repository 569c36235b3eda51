/*
 * Turns pointer events into a tint and a click. The tint is derived from two flags, interactable
 * and pressed, so code that changes either calls ApplyTint afterwards. Clicks from the pointer and
 * from code both pass through Press, which checks the state and then invokes the listeners.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine
{

// Registering Press by name lets a persistent call of another button press this one. The pressed
// flag is left out, being momentary state.
void Button::Describe(TypeBuilder<Button>& type)
{
    type.Field("_interactable", &Button::_interactable)
        .Field("_targetGraphic", &Button::_targetGraphic)
        .Field("_normalColor", &Button::_normalColor)
        .Field("_pressedColor", &Button::_pressedColor)
        .Field("_disabledColor", &Button::_disabledColor)
        .Field("_onClick", &Button::_onClick)
        .Method("Press", &Button::Press);
}

Graphic* Button::TargetGraphic()
{
    // Looked up late: code may add the graphic after the button.
    if (!_targetGraphic)
    {
        _targetGraphic = GetComponent<Graphic>();
    }
    return _targetGraphic.Get();
}

void Button::OnEnable()
{
    _pressed = false;
    ApplyTint();
}

void Button::OnDisable()
{
    // A release may not arrive while disabled, so the press is dropped here and the graphic left
    // in its normal colour.
    _pressed = false;
    if (Graphic* graphic = TargetGraphic())
    {
        graphic->SetTint(_normalColor);
    }
}

void Button::SetInteractable(bool interactable)
{
    _interactable = interactable;
    if (!interactable)
    {
        // Otherwise a button made interactable again could still show the pressed colour.
        _pressed = false;
    }
    ApplyTint();
}

void Button::SetTargetGraphic(Graphic* graphic)
{
    // Reads the reference directly, since TargetGraphic() would look one up just to reset it.
    // After a null is set, ApplyTint falls back to the object's own graphic.
    if (Graphic* old = _targetGraphic.Get())
    {
        old->SetTint(Color::White());
    }
    _targetGraphic = graphic;
    ApplyTint();
}

void Button::ApplyTint()
{
    if (Graphic* graphic = TargetGraphic())
    {
        // Disabled wins over pressed.
        graphic->SetTint(!_interactable ? _disabledColor : _pressed ? _pressedColor : _normalColor);
    }
}

void Button::Press()
{
    if (!IsActiveAndEnabled() || !_interactable)
    {
        return;
    }
    if (Trace::Enabled())
    {
        Trace::Record("ui", {{"op", "click"}, {"object", GetGameObject().Name()}});
    }
    _onClick.Invoke(GetGameObject().Name());
}

void Button::OnPointerDown(const PointerEventData& data)
{
    if (data.Button == 0 && _interactable)
    {
        _pressed = true;
        ApplyTint();
    }
}

void Button::OnPointerUp(const PointerEventData& data)
{
    // Interactable is not checked, unlike on the way down, so a release clears the press in either
    // state.
    if (data.Button == 0)
    {
        _pressed = false;
        ApplyTint();
    }
}

void Button::OnPointerClick(const PointerEventData& data)
{
    if (data.Button == 0)
    {
        Press();
    }
}

} // namespace engine
