/*
 * Lists a 3D body with Physics3DWorld while it is enabled; the world then moves it in its fixed
 * step, and this code only handles joining, leaving and the fields open to content.
 */
#include "engine/physics3d/Rigidbody.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine
{

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type)
{
    type.Field("isKinematic", &Rigidbody::_isKinematic).Field("useGravity", &Rigidbody::_useGravity);
}

void Rigidbody::OnEnable()
{
    Runtime::Current()->System<Physics3DWorld>().Add(*this);
}

void Rigidbody::OnDisable()
{
    if (_world != nullptr)
    {
        _world->Remove(*this);
    }
}

} // namespace engine
