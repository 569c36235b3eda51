#pragma once

// A raw Box2D copy of a world, for comparing the game's frame with Box2D stepping the same
// bodies in the same process.

#include <box2d/box2d.h>
#include <memory>

namespace bench
{

/// A new world with the same settings, bodies (type, pose, velocities, mass, flags), fixtures
/// (shape, material, filter, sensor) and revolute joints as `from`, made in the same order, with no
/// listeners. Joints of other kinds are left out.
std::unique_ptr<b2World> CopyWorld(const b2World& from);

} // namespace bench
