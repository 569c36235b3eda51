#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace game
{

/// One piece of a strand of water; it only marks where the next piece of its strand goes.
class MovingWater : public engine::Component
{
public:
    /// The attachment point of the next piece, at this piece's trailing end.
    engine::Ref<engine::Transform> StartTransform;

    static void Describe(engine::TypeBuilder<MovingWater>& type)
    {
        type.Field("StartTransform", &MovingWater::StartTransform);
    }
};

} // namespace game
