/*
 * Ties a graphic to its object's rectangle and mixes its colours; a missing RectTransform is
 * logged at Awake and afterwards simply counts as containing no point.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

#include <typeinfo>

namespace engine
{

void Graphic::Describe(TypeBuilder<Graphic>& type)
{
    type.Field("_color", &Graphic::_color).Field("_raycastTarget", &Graphic::_raycastTarget);
}

void Graphic::Awake()
{
    if (GetRectTransform() == nullptr)
    {
        Log::Error(TypeRegistry::NameOf(typeid(*this)) + " on '" + GetGameObject().Name() +
                   "' needs a RectTransform on its object; it is not drawn and takes no pointer events");
    }
}

RectTransform* Graphic::GetRectTransform() const
{
    return dynamic_cast<RectTransform*>(&GetTransform());
}

bool Graphic::Contains(Vector2 screenPoint) const
{
    RectTransform* rect = GetRectTransform();
    return rect != nullptr && rect->ContainsScreenPoint(screenPoint);
}

Color Graphic::DrawColor() const
{
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
}

} // namespace engine
