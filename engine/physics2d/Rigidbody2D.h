#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class b2Body;

namespace engine
{

class Collider2D;
class Physics2DWorld;
template <class T> class TypeBuilder;

/// How a body moves: by the solver (dynamic), only by its velocity or by the game (kinematic),
/// or not at all except where the game puts it (static).
enum class RigidbodyType2D
{
    Dynamic,
    Kinematic,
    Static
};

template <> struct EnumNames<RigidbodyType2D>
{
    static constexpr std::pair<const char*, RigidbodyType2D> Values[] = {
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static},
    };
};

/// How AddForce applies its vector: a force over the next step (newtons), or an impulse that
/// changes the velocity at once (newton-seconds).
enum class ForceMode2D
{
    Force,
    Impulse
};

/// A 2D physics body (a Box2D body) for its object. The colliders on its object and on its
/// descendants without a body of their own make up its shape; its mass is the sum of their
/// densities times their areas. While the body is simulated and dynamic, the solver moves the
/// object's transform; otherwise the body follows wherever the game puts the transform.
///
/// Settings may be changed at any time, also from contact hooks. Motion calls (AddForce,
/// SetVelocity) need the body to exist: the component enabled in a running scene.
class Rigidbody2D : public Component
{
public:
    /// A body that is not simulated takes no part in the physics: it does not move or touch
    /// anything and reports no contacts, until switched on again.
    bool Simulated() const { return _simulated; }
    void SetSimulated(bool simulated);
    RigidbodyType2D BodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    /// Multiplies the world's gravity for this body; -1 makes it rise.
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);

    /// The mass in kilograms from the colliders' densities (0 for a static or kinematic body;
    /// 1 for a dynamic body without colliders, as the solver needs some mass).
    float Mass() const;
    /// Applies a force or an impulse at the centre of mass; ignored unless the body is dynamic.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Linear velocity in metres per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Angular velocity in degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// The body's world position (the transform's, while there is no body).
    Vector2 Position() const;
    /// False while the solver lets the body sleep (only when the world allows sleeping).
    bool IsAwake() const;

    static void Describe(TypeBuilder<Rigidbody2D>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    friend class Collider2D;
    friend class HingeJoint2D;

    /// Gives a dynamic body without massive fixtures a unit mass (after fixture or type changes).
    void KeepMass();
    /// Logs a warning naming the object and the call when there is no body to act on.
    bool RequireBody(const char* call) const;

    bool _simulated = true;
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _gravityScale = 1.0f;

    Physics2DWorld* _world = nullptr; // set while the body exists
    b2Body* _body = nullptr;
    Transform* _transform = nullptr;     // its object's, kept for the per-step loops
    std::vector<Collider2D*> _colliders; // the colliders whose fixtures it carries
    std::uint64_t _syncedVersion = 0;    // transform version when body and transform last agreed
    Vector2 _syncedPosition;             // the body's pose then, as Box2D keeps it
    float _syncedCos = 1.0f;
    float _syncedSin = 0.0f;
    bool _drivenByMove = false; // kinematic, given a velocity to follow the game's move
    std::size_t _index = 0;     // position in the world's body list
};

} // namespace engine
