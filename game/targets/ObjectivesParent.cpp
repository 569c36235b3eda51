/*
 * Arms the targets below this object again whenever OnTypeState is raised. The child objectives
 * are gathered on first use and kept for later calls. Those that were not triggered ignore the
 * request, so raising the event repeatedly does no harm.
 */
#include "game/targets/ObjectivesParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/Actions.h"

namespace game
{

void ObjectivesParent::OnEnable()
{
    Actions::OnTypeState.Subscribe(this, &ObjectivesParent::ActivateChildren);
}

void ObjectivesParent::OnDisable()
{
    Actions::OnTypeState.Unsubscribe(this, &ObjectivesParent::ActivateChildren);
}

void ObjectivesParent::ActivateChildren()
{
    engine::Transform& t = GetTransform();
    // Gathers again only when the counts differ: with three children that each have an objective,
    // the first call fills the list and later calls reuse it.
    if (static_cast<int>(_assignedObjectives.size()) != t.ChildCount())
    {
        // Children without an objective are skipped, so such a parent gathers on every call.
        _assignedObjectives.clear();
        for (int i = 0; i < t.ChildCount(); ++i)
        {
            if (auto* objective = t.GetChild(i)->GetGameObject().GetComponent<Objective>())
            {
                _assignedObjectives.emplace_back(*objective);
            }
        }
    }
    for (const auto& objective : _assignedObjectives)
    {
        if (objective)
        {
            objective->ActivateObjective();
        }
    }
}

} // namespace game
