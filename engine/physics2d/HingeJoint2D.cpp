/*
 * Keeps one Box2D revolute joint in line with this component's settings. Enabling only registers
 * the component with the world, which calls Connect before a step while _joint is null. Changing a
 * setting drops the joint, so the same pass forms it anew; a joint that Box2D destroys along with
 * a body is replaced that way too.
 */
#include "engine/physics2d/HingeJoint2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine
{

void HingeJoint2D::Describe(TypeBuilder<HingeJoint2D>& type)
{
    type.Property("connectedBody", &HingeJoint2D::ConnectedBody, &HingeJoint2D::SetConnectedBody)
        .Property("anchor", &HingeJoint2D::Anchor, &HingeJoint2D::SetAnchor)
        .Property("enableCollision", &HingeJoint2D::EnableCollision, &HingeJoint2D::SetEnableCollision)
        .Property("useLimits", &HingeJoint2D::UseLimits, &HingeJoint2D::SetUseLimits)
        .Property("lowerAngle", &HingeJoint2D::LowerAngle, &HingeJoint2D::SetLowerAngle)
        .Property("upperAngle", &HingeJoint2D::UpperAngle, &HingeJoint2D::SetUpperAngle);
}

void HingeJoint2D::SetConnectedBody(Ref<Rigidbody2D> body)
{
    _connectedBody = body;
    Reconnect();
}

void HingeJoint2D::SetAnchor(Vector2 anchor)
{
    _anchor = anchor;
    Reconnect();
}

void HingeJoint2D::SetEnableCollision(bool enable)
{
    _enableCollision = enable;
    Reconnect();
}

void HingeJoint2D::SetUseLimits(bool use)
{
    _useLimits = use;
    Reconnect();
}

void HingeJoint2D::SetLowerAngle(float degrees)
{
    _lowerAngle = degrees;
    Reconnect();
}

void HingeJoint2D::SetUpperAngle(float degrees)
{
    _upperAngle = degrees;
    Reconnect();
}

Vector2 HingeJoint2D::WorldAnchor() const
{
    return _joint != nullptr ? FromB2(_joint->GetAnchorB()) : GetTransform().TransformPoint(_anchor).XY();
}

Vector2 HingeJoint2D::ConnectedWorldAnchor() const
{
    return _joint != nullptr ? FromB2(_joint->GetAnchorA()) : WorldAnchor();
}

void HingeJoint2D::OnEnable()
{
    Runtime::Current()->System<Physics2DWorld>().AddJoint(*this);
}

void HingeJoint2D::OnDisable()
{
    if (_world != nullptr)
    {
        _world->RemoveJoint(*this);
    }
}

void HingeJoint2D::Connect()
{
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (own == nullptr)
    {
        // Connect is retried before every step while there is no joint, so the flag keeps this to
        // one log entry.
        if (!_reportedMissingBody)
        {
            _reportedMissingBody = true;
            Log::Error("HingeJoint2D on '" + GetGameObject().Name() +
                       "' needs a Rigidbody2D on the same object; it joins nothing");
        }
        return;
    }
    // Wait until both bodies exist (a connected body may be enabled later).
    if (own->_body == nullptr || (_connectedBody.WasAssigned() && (!_connectedBody || !_connectedBody->_body)))
    {
        // _joint stays null, so the next step tries again. An assigned body that is gone must stop
        // here too, or this body would be pinned to the ground instead.
        return;
    }
    b2Body* other = _connectedBody ? _connectedBody->_body : &_world->Ground();
    b2RevoluteJointDef def;
    // Box2D limits the angle of body B relative to body A: this body is B.
    def.Initialize(other, own->_body, ToB2(GetTransform().TransformPoint(_anchor).XY()));
    def.collideConnected = _enableCollision;
    def.enableLimit = _useLimits;
    // Initialize takes the present angle between the bodies as zero. With the other body at 30
    // degrees and this one at 50, limits of -10 and 10 allow 40 to 60 while the other stays put.
    def.lowerAngle = _lowerAngle * Mathf::Deg2Rad;
    def.upperAngle = _upperAngle * Mathf::Deg2Rad;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    _joint = _world->Native().CreateJoint(&def);
}

void HingeJoint2D::Disconnect()
{
    if (_joint != nullptr)
    {
        _world->Native().DestroyJoint(_joint);
        // Box2D calls SayGoodbye only for joints that go with a body, not for DestroyJoint, so the
        // pointer is cleared here.
        _joint = nullptr;
    }
}

// Only drops the joint: several changes between two steps cost one rebuild, and the limits then
// count from the angle at that step.
void HingeJoint2D::Reconnect()
{
    if (_world != nullptr)
    {
        Disconnect();
    }
}

} // namespace engine
