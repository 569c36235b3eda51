/*
 * Raises the asset's event on a primary-button press, then shrinks the pressed object.
 */
#include "frame/ClickMe.h"

#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"

namespace frame
{

void ClickMe::Describe(engine::TypeBuilder<ClickMe>& type)
{
    type.Field("OnVeskUp", &ClickMe::OnVeskUp);
}

void ClickMe::OnPointerDown(const engine::PointerEventData& data)
{
    if (!OnVeskUp || data.Button != 0)
    {
        return;
    }
    OnVeskUp->InvokeEvent();
    // The factor compounds: two presses leave 0.81 of the starting scale.
    GetTransform().SetLocalScale(GetTransform().LocalScale() * ShrinkFactor);
}

} // namespace frame
