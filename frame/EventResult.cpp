/*
 * Ties a colour change to an asset's event while the component is enabled; OnDisable must undo
 * exactly the subscription OnEnable made.
 */
#include "frame/EventResult.h"

#include "engine/render/MeshRenderer.h"

namespace frame
{

void EventResult::Describe(engine::TypeBuilder<EventResult>& type)
{
    type.Field("OnVeskUp", &EventResult::OnVeskUp).Field("rnd", &EventResult::rnd);
}

void EventResult::OnEnable()
{
    if (OnVeskUp)
    {
        OnVeskUp->GameEvent.Subscribe(this, &EventResult::ChangeColor);
    }
}

void EventResult::OnDisable()
{
    if (OnVeskUp)
    {
        OnVeskUp->GameEvent.Unsubscribe(this, &EventResult::ChangeColor);
    }
}

void EventResult::ChangeColor()
{
    mr = GetComponent<engine::MeshRenderer>();
    if (!mr || rnd.empty())
    {
        return;
    }
    // The count keeps growing and only the index wraps: with three colours, a count of 4 picks
    // entry 1.
    int i = currentIndex % static_cast<int>(rnd.size());
    mr->GetMaterial().Color = rnd[static_cast<std::size_t>(i)];
    ++currentIndex;
}

} // namespace frame
