/*
 * Holds the settings of a 2D body in fields and passes changes on to the Box2D body while one
 * exists. Enabling hands the component to Physics2DWorld, and disabling takes it out again through
 * the stored world pointer. Settings can therefore be changed without a body, while AddForce and
 * the velocity setters go through RequireBody and are dropped with a warning. Calls that depend on
 * the mass first let the world attach its pending colliders.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Physics2DWorld.h"

#include <string>

namespace engine
{
void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& type)
{
    // Bound through the setters, so that a value set on a live component reaches its Box2D body as
    // well as the field.
    type.Property("simulated", &Rigidbody2D::Simulated, &Rigidbody2D::SetSimulated)
        .Property("bodyType", &Rigidbody2D::BodyType, &Rigidbody2D::SetBodyType)
        .Property("gravityScale", &Rigidbody2D::GravityScale, &Rigidbody2D::SetGravityScale);
}

void Rigidbody2D::OnEnable()
{
    Runtime::Current()->System<Physics2DWorld>().AddBody(*this);
}

void Rigidbody2D::OnDisable()
{
    if (_world != nullptr)
    {
        _world->RemoveBody(*this);
    }
}

void Rigidbody2D::SetSimulated(bool simulated)
{
    _simulated = simulated;
    if (_body != nullptr)
    {
        _body->SetEnabled(simulated);
        _body->SetAwake(true);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    _bodyType = type;
    if (_body != nullptr)
    {
        _body->SetType(ToB2(type));
        // SetType makes Box2D work out the mass again from the fixtures, which would leave a body
        // turned dynamic without massive fixtures at zero.
        KeepMass();
        _body->SetAwake(true);
    }
}

void Rigidbody2D::SetGravityScale(float scale)
{
    _gravityScale = scale;
    if (_body != nullptr)
    {
        _body->SetGravityScale(scale);
        // The solver skips sleeping bodies, so a resting one would ignore the new scale until
        // something else woke it.
        _body->SetAwake(true);
    }
}

float Rigidbody2D::Mass() const
{
    if (_world == nullptr)
    {
        return 0.0f;
    }
    // Colliders enabled since the last step join their body now, so the mass counts them.
    _world->ResolvePending();
    return _body->GetMass();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    if (!RequireBody("AddForce"))
    {
        return;
    }
    // An impulse changes the velocity by impulse / mass, so waiting colliders must count first: 10
    // newton-seconds give a 1 kg body 10 m/s, but only 2 m/s once its colliders bring it to 5 kg.
    _world->ResolvePending();
    if (mode == ForceMode2D::Impulse)
    {
        _body->ApplyLinearImpulseToCenter(ToB2(force), true);
    }
    else
    {
        _body->ApplyForceToCenter(ToB2(force), true);
    }
}

Vector2 Rigidbody2D::Velocity() const
{
    return _body != nullptr ? FromB2(_body->GetLinearVelocity()) : Vector2{};
}

void Rigidbody2D::SetVelocity(Vector2 velocity)
{
    if (RequireBody("SetVelocity"))
    {
        _body->SetLinearVelocity(ToB2(velocity));
    }
}

float Rigidbody2D::AngularVelocity() const
{
    return _body != nullptr ? _body->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (RequireBody("SetAngularVelocity"))
    {
        _body->SetAngularVelocity(degreesPerSecond / Mathf::Rad2Deg);
    }
}

Vector2 Rigidbody2D::Position() const
{
    return _body != nullptr ? FromB2(_body->GetPosition()) : GetTransform().Position().XY();
}

bool Rigidbody2D::IsAwake() const
{
    return _body != nullptr && _body->IsAwake();
}

void Rigidbody2D::KeepMass()
{
    // Box2D 2.4 leaves a dynamic body without massive fixtures at zero mass, which ignores
    // gravity, forces and impulses; such a body (a ragdoll part whose collider is still off)
    // weighs one kilogram instead.
    if (_body->GetType() == b2_dynamicBody && _body->GetMass() <= 0.0f)
    {
        // The mass sits at the body's origin, with a rotational inertia of 1 so that the body can
        // also be turned. A repeated call then finds a mass above zero and changes nothing.
        b2MassData unit{1.0f, {0.0f, 0.0f}, 1.0f};
        _body->SetMassData(&unit);
    }
}

bool Rigidbody2D::RequireBody(const char* call) const
{
    if (_body != nullptr)
    {
        return true;
    }
    Log::Warning("Rigidbody2D on '" + GetGameObject().Name() + "': " + call +
                 " needs the body, which exists only while the component is enabled in a running scene; ignored");
    return false;
}

} // namespace engine
