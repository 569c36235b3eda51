#pragma once

#include "engine/core/Component.h"

namespace kit
{

/// A 3D trigger that deactivates whatever enters it, which sends a pooled object home.
class ShapeShredder : public engine::Component
{
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace kit
