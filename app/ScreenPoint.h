#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Input.h"

namespace app
{

/// A pixel counted from the top-left corner (as SDL and screenshots count) in the engine's
/// screen space, which counts from the bottom-left.
inline engine::Vector2 FromTopLeft(float x, float y)
{
    return {x, static_cast<float>(engine::Input::ScreenHeight()) - y};
}

} // namespace app
