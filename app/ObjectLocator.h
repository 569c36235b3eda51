#pragma once

#include "engine/core/Vector2.h"

#include <nlohmann/json.hpp>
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

/// What an object is now, for a look from outside: whether it is active in the hierarchy,
/// its world position, rotation (Euler degrees) and scale, its direct children's names and,
/// per component, its type, whether it is enabled and every described field's value.
nlohmann::json DescribeObject(const engine::GameObject& object);

} // namespace app
