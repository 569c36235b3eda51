/*
 * Only deactivates the other object; a PoolObject on it then returns itself from its own
 * OnDisable.
 */
#include "kit/pool/ShapeShredder.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/Collider.h"

namespace kit
{

void ShapeShredder::OnTriggerEnter(engine::Collider& other)
{
    other.GetGameObject().SetActive(false);
}

} // namespace kit
