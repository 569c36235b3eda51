#pragma once

#include "engine/core/Vector2.h"

#include <optional>

namespace engine
{
class GameObject;
}

namespace app
{

/// The screen point (pixels, origin bottom-left) at the centre of an object: the middle of a
/// UI element's rectangle, or a world object's position as the main camera sees it.
/// Nothing for an inactive object, or a world object when there is no camera.
std::optional<engine::Vector2> ScreenPointOf(engine::GameObject& object);

} // namespace app
