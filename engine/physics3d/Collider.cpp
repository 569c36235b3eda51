/*
 * Enters a 3D collider into Physics3DWorld's list when it is enabled, which makes it take part in
 * the overlap tests, and removes it when disabled.
 */
#include "engine/physics3d/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine
{

void Collider::Describe(TypeBuilder<Collider>& type)
{
    type.Field("isTrigger", &Collider::_isTrigger);
}

void Collider::OnEnable()
{
    Runtime::Current()->System<Physics3DWorld>().Add(*this);
}

void Collider::OnDisable()
{
    if (_world != nullptr)
    {
        _world->Remove(*this);
    }
}

} // namespace engine
