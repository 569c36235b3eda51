#pragma once

#include "engine/core/Component.h"

namespace frame
{

/// Room for haptic feedback in the frame's scene templates; no fields and no steps of its own.
class HapticManager : public engine::Component
{
};

} // namespace frame
