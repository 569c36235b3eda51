#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace game
{

class RagdollObjective;

/// A body part of a ragdoll: collider-less while the figure dances; at knock-out it becomes
/// a free body pushed away from the letter that hit.
class RagdollBodyPartListener : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<RagdollBodyPartListener>&) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReleasePart(engine::Transform* t, float power);

    engine::Ref<engine::Collider2D> _collider;
    bool _isCollided = false;
    engine::Ref<RagdollObjective> _ragdollObjective;
    engine::Ref<engine::Rigidbody2D> _rb;
};

} // namespace game
