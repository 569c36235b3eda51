/*
 * Overwrites the object's world height every frame and keeps x and z; _speed sets the height of
 * the swing, not its pace, so 0.1 gives -0.1 to 0.1.
 */
#include "game/targets/IdleTorsoMovement.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace game
{

void IdleTorsoMovement::Update()
{
    engine::Vector3 p = GetTransform().Position();
    GetTransform().SetPosition({p.x, std::sin(engine::Time::GameTime()) * _speed, p.z});
}

} // namespace game
