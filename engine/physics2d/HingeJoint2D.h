#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <cstddef>

class b2Joint;

namespace engine
{

class Physics2DWorld;
template <class T> class TypeBuilder;

/// A pin joint (a Box2D revolute joint) between the Rigidbody2D on its own object and a
/// connected body, or a fixed point of the world when none is set: the two turn freely about
/// the anchor but stay together there. Used for ragdolls.
///
/// The joint forms before the next step once both bodies exist, at the anchor's world position
/// at that moment; it is rebuilt the same way after a change of its fields, and re-forms when a
/// body it held is disabled and enabled again. An object without a Rigidbody2D gets an error
/// in the log and no joint.
class HingeJoint2D : public Component
{
public:
    /// The other body; null pins this body to the world.
    Ref<Rigidbody2D> ConnectedBody() const { return _connectedBody; }
    void SetConnectedBody(Ref<Rigidbody2D> body);
    /// The pivot in this object's local space.
    Vector2 Anchor() const { return _anchor; }
    void SetAnchor(Vector2 anchor);
    /// Whether the two bodies also collide with each other.
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);
    /// Limits of the angle of this body relative to the connected one, in degrees from their
    /// angle when the joint formed.
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    float LowerAngle() const { return _lowerAngle; }
    void SetLowerAngle(float degrees);
    float UpperAngle() const { return _upperAngle; }
    void SetUpperAngle(float degrees);

    /// True while the joint holds the bodies together.
    bool IsConnected() const { return _joint != nullptr; }
    /// The anchor in world space as carried by this body and by the connected body (equal,
    /// up to the solver's tolerance, while the joint holds).
    Vector2 WorldAnchor() const;
    Vector2 ConnectedWorldAnchor() const;

    static void Describe(TypeBuilder<HingeJoint2D>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;

    /// Forms the joint if both bodies exist; called by the world before each step.
    void Connect();
    void Disconnect();
    /// Rebuilds the joint with the new settings before the next step.
    void Reconnect();

    Ref<Rigidbody2D> _connectedBody;
    Vector2 _anchor;
    bool _enableCollision = false;
    bool _useLimits = false;
    float _lowerAngle = 0.0f;
    float _upperAngle = 0.0f;

    Physics2DWorld* _world = nullptr;
    b2Joint* _joint = nullptr;
    bool _reportedMissingBody = false;
    std::size_t _index = 0; // position in the world's joint list
};

} // namespace engine
