/*
 * Turns trigger contacts into the events that the target's visuals listen to. _isTriggered
 * separates the first hit from later contacts: it is set on entry and cleared by
 * ActivateObjective, which arms the zone again. Entering bodies are also collected in a list.
 */
#include "game/targets/Objective.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "game/level/Actions.h"

#include <algorithm>

namespace game
{

void Objective::Awake()
{
    _cachedScale = GetTransform().LocalScale();
    _cachedRotation = GetTransform().Rotation();
}

void Objective::OnEnable()
{
    Actions::OnLevelChanging.Subscribe(this, &Objective::DeactivateObjective);
}

void Objective::OnDestroy()
{
    Actions::OnLevelChanging.Unsubscribe(this, &Objective::DeactivateObjective);
}

void Objective::OnTriggerEnter2D(engine::Collider2D& other)
{
    auto* body = other.GetGameObject().GetComponent<engine::Rigidbody2D>();
    if (body == nullptr)
    {
        return;
    }
    _collidedBodies.emplace_back(*body);
    // Read before the flag is set, so OnHit is raised once per arming, and its listeners already
    // see IsTriggered as true.
    bool armed = !_isTriggered;
    _isTriggered = true;
    if (armed)
    {
        OnHit.Raise();
    }
    OnContact.Raise();
}

void Objective::OnTriggerExit2D(engine::Collider2D& other)
{
    auto* body = other.GetGameObject().GetComponent<engine::Rigidbody2D>();
    // Bodies leave the list only when _isSameTimeObject is set. Otherwise the count covers every
    // entry so far, including repeated entries by one body.
    if (!_isSameTimeObject || body == nullptr)
    {
        return;
    }
    // Removes a single match, so a body listed twice stays listed once.
    auto it = std::find(_collidedBodies.begin(), _collidedBodies.end(), engine::Ref<engine::Rigidbody2D>(*body));
    if (it != _collidedBodies.end())
    {
        _collidedBodies.erase(it);
    }
}

void Objective::ActivateObjective()
{
    if (!_isTriggered)
    {
        return;
    }
    _isTriggered = false;
    GetGameObject().SetActive(true);
    OnReload.Raise();
}

void Objective::DeactivateObjective()
{
    // Leaves _isTriggered alone: an armed target shows its contact reaction on a level change but
    // stays armed.
    OnContact.Raise();
}

} // namespace game
