#pragma once

#include "engine/core/Component.h"

namespace frame
{

/// The store's anchor in the frame's scene templates: pinned to the world origin with the
/// identity local rotation every frame.
class StoreManager : public engine::Component
{
protected:
    void Update() override;
};

} // namespace frame
