#pragma once

namespace engine
{

/// Registers the 2D physics components (Rigidbody2D, the colliders, HingeJoint2D) with the
/// type registry so that content can create them and set their fields.
void RegisterPhysics2DTypes();

} // namespace engine
