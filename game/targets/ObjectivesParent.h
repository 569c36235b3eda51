#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/targets/Objective.h"

#include <vector>

namespace game
{

/// Re-arms the objectives among its object's direct children at every return to typing.
/// The list is gathered again only when the number of children no longer matches it.
class ObjectivesParent : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<ObjectivesParent>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ActivateChildren();

    std::vector<engine::Ref<Objective>> _assignedObjectives;
};

} // namespace game
