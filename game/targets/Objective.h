#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <vector>

namespace game
{

/// A square target's trigger zone. Every body entering it raises OnContact (there is no
/// guard against repeats), and so does the level change; re-arming a triggered target raises
/// OnReload. The first body entering the armed zone also raises OnHit, before its OnContact:
/// the target's knock-out. It draws nothing: the piece animations beside it listen and show it.
class Objective : public engine::Component
{
public:
    engine::Event<> OnContact{"Objective.OnContact"};
    engine::Event<> OnHit{"Objective.OnHit"};
    engine::Event<> OnReload{"Objective.OnReload"};

    /// Re-arms a triggered objective; ignored on an armed one.
    void ActivateObjective();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    bool IsTriggered() const { return _isTriggered; }
    int CollidedBodyCount() const { return static_cast<int>(_collidedBodies.size()); }

    static void Describe(engine::TypeBuilder<Objective>& type)
    {
        type.Field("_isSameTimeObject", &Objective::_isSameTimeObject);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    /// Leaves the level change only when destroyed: re-arming never disables it.
    void OnDestroy() override;

private:
    void DeactivateObjective();

    engine::Vector3 _cachedScale;
    engine::Quaternion _cachedRotation;
    bool _isTriggered = false;
    bool _isSameTimeObject = false;
    std::vector<engine::Ref<engine::Rigidbody2D>> _collidedBodies;
};

} // namespace game
