/*
 * Registers Transform under the type name "Transform".
 */
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace engine
{

void RegisterCoreTypes()
{
    RegisterType<Transform>("Transform");
}

} // namespace engine
