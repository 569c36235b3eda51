#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine
{

class Painter;
class RectTransform;

/// The base of UI elements that draw inside their RectTransform (images and texts). An
/// element is drawn while it is enabled on an active object under an enabled canvas, and is
/// a raycast target for pointer events while RaycastTarget is also set. The colour drawn is
/// the element's colour times its tint (which buttons set to show their state).
class Graphic : public Component
{
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    /// Multiplies the colour when drawn; white leaves it as it is.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    /// The element's rectangle, or null when its object has a plain Transform.
    RectTransform* GetRectTransform() const;
    /// True when the screen point lies inside the element's rectangle.
    bool Contains(Vector2 screenPoint) const;

    /// Draws the element in screen space.
    virtual void Draw(Painter& painter) const = 0;

    static void Describe(TypeBuilder<Graphic>& type);

protected:
    void Awake() override;
    /// The colour times the tint.
    Color DrawColor() const;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _tint = Color::White();
};

} // namespace engine
