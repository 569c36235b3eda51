/*
 * Binds the 2D component classes to the names that content uses for them, through one RegisterType
 * call per class. The order of the calls matters: Collider2D must be known before the colliders
 * that build on it.
 */
#include "engine/physics2d/RegisterPhysics2DTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine
{

void RegisterPhysics2DTypes()
{
    RegisterType<Rigidbody2D>("Rigidbody2D");
    // The base first: the colliders take its fields over.
    RegisterType<Collider2D>("Collider2D");
    RegisterType<BoxCollider2D>("BoxCollider2D");
    RegisterType<CircleCollider2D>("CircleCollider2D");
    RegisterType<PolygonCollider2D>("PolygonCollider2D");
    RegisterType<HingeJoint2D>("HingeJoint2D");
}

} // namespace engine
