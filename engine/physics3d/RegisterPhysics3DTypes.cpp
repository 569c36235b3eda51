#include "engine/physics3d/RegisterPhysics3DTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine
{

void RegisterPhysics3DTypes()
{
    RegisterType<Rigidbody>("Rigidbody");
    // The base first: the box takes its fields over.
    RegisterType<Collider>("Collider");
    RegisterType<BoxCollider>("BoxCollider");
}

} // namespace engine
