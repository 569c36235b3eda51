#pragma once

namespace engine
{

/// Registers the 3D physics components (Rigidbody, Collider, BoxCollider) with the type
/// registry so that content can create them and set their fields.
void RegisterPhysics3DTypes();

} // namespace engine
