#pragma once

#include "engine/core/Component.h"

namespace frame
{

/// Room for the camera set-up of a game in the frame's scene templates; no fields and no steps of its own.
class CameraManager : public engine::Component
{
};

} // namespace frame
