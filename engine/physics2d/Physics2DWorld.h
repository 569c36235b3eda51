#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <utility>
#include <vector>

class b2Body;
struct b2BodyDef;
class b2Joint;
class b2World;

namespace engine
{

class Collider2D;
class ContactDispatcher;
class HingeJoint2D;
class Rigidbody2D;

/// The 2D physics of the running scenes: one Box2D world, stepped by the runtime's fixed step
/// (Runtime::Current()->System<Physics2DWorld>()). Bodies, colliders and joints register
/// themselves while enabled.
///
/// One step:
///  1. bodies and colliders whose transforms the game moved since the last step (static,
///     kinematic or not simulated bodies, bodies moved by a parent or a tween, teleported
///     dynamic bodies) are placed in Box2D; colliders whose scale or placement on their body
///     changed get new fixtures; colliders and joints enabled since then are created. Only the
///     colliders of bodies the game moved, and colliders off their body's object, are looked at;
///  2. Box2D steps (contacts are only recorded, the world being locked);
///  3. simulated bodies that the solver moved (awake dynamic ones, kinematic ones with a
///     velocity) write their pose to their transforms (world pose; a transform with a parent
///     gets the matching local pose). A body still at the pose its transform shows (at rest,
///     or asleep) is left alone, so its transform's version stays put;
///  4. contact hooks run on both parties (see ContactDispatcher).
class Physics2DWorld : public RuntimeSystem
{
public:
    Physics2DWorld();
    ~Physics2DWorld() override;

    /// Gravity in metres per second squared; (0, -9.81) at first.
    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    /// Whether bodies at rest may sleep (off at first: every body stays awake).
    bool AllowSleeping() const;
    void SetAllowSleeping(bool allow);
    /// Solver iterations per step; 8 velocity and 3 position iterations at first.
    void SetIterations(int velocityIterations, int positionIterations);

    /// Steps the world by dt seconds as described above. The runtime calls it with its fixed
    /// step; it may also be called directly (benchmarks, tools) with another dt.
    void FixedStep(float dt) override;

    /// The Box2D world itself, to read only: for benchmarks that compare with raw Box2D.
    const b2World& NativeWorld() const { return *_world; }

private:
    /// The longest move of a kinematic body in one step that is still driven, not placed.
    static constexpr float MaxDrivenMove = 1.0f;

    friend class Rigidbody2D;
    friend class Collider2D;
    friend class HingeJoint2D;

    b2World& Native() { return *_world; }
    /// A static body at the origin for joints connected to the world.
    b2Body& Ground();
    /// Creates a Box2D body; into a new Box2D world when the old one holds nothing any more.
    b2Body* CreateNativeBody(const b2BodyDef& def);
    /// Replaces the Box2D world by a fresh one with the same settings once it holds nothing but
    /// the ground. Box2D numbers its proxies from the nodes earlier bodies freed and pairs
    /// contacts in the order of those numbers, so a scene built in a used world would step
    /// slightly differently from the same scene built in a new one: a level would play out
    /// differently after another level than from a fresh start.
    void RenewIfEmpty();

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddJoint(HingeJoint2D& joint);
    void RemoveJoint(HingeJoint2D& joint);
    /// Asks for the collider to be attached anew (body and fixtures) before the next step.
    void QueueCollider(Collider2D& collider);
    /// Adds the collider to, or takes it out of, the colliders whose transforms are watched.
    void Watch(Collider2D& collider, bool watched);
    /// Attaches the queued colliders now; called before each step and by queries that need
    /// the current shapes (mass, attached body).
    void ResolvePending();
    /// The nearest enabled body on the collider's object or above it, or null.
    Rigidbody2D* FindBody(const Collider2D& collider) const;

    /// Pushes bodies the game moved to Box2D before a step of dt seconds. A kinematic body moved
    /// by less than MaxDrivenMove is driven there by velocity; anything else is placed.
    void PushMovedBodies(float dt);
    void RefreshMovedColliders();
    /// Re-attaches a collider moved under another body, or refreshes its fixtures.
    void RefreshCollider(Collider2D& collider);
    void CreatePendingJoints();
    void WriteBackPoses();

    /// Records the body's pose as the one its transform shows.
    static void KeepSyncedPose(Rigidbody2D& body);
    /// Whether the body is still where its transform was last known to show it.
    static bool AtSyncedPose(const Rigidbody2D& body);

    /// Hears of joints that Box2D destroys together with their body.
    class Watcher;
    static void ForgetJoint(b2Joint* joint);

    // The listeners outlive the world that calls them.
    std::unique_ptr<ContactDispatcher> _contacts;
    std::unique_ptr<Watcher> _watcher;
    std::unique_ptr<b2World> _world;
    b2Body* _ground = nullptr;
    int _velocityIterations = 8;
    int _positionIterations = 3;

    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    // Colliders not on their body's own object (a child's, or one with a static body of its own):
    // they move with their own transform, so its version is looked at every step. A collider on
    // its body's object moves only when the game moves the body.
    std::vector<Collider2D*> _watched;
    std::vector<Rigidbody2D*> _moved; // scratch of each step: the bodies the game moved
    std::vector<HingeJoint2D*> _joints;
    std::vector<Ref<Collider2D>> _pending;
    std::vector<Ref<Collider2D>> _resolving;           // scratch of ResolvePending
    std::vector<Rigidbody2D*> _written;                // scratch of WriteBackPoses
    std::vector<std::pair<int, Rigidbody2D*>> _nested; // scratch of WriteBackPoses, with depth
};

} // namespace engine
