#include "engine/physics2d/Physics2DWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/SwapRemove.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactDispatcher.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Pose2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>

namespace engine
{
namespace
{
constexpr Vector2 DefaultGravity{0.0f, -9.81f};

int Depth(const Transform& transform)
{
    int depth = 0;
    for (const Transform* t = transform.Parent(); t != nullptr; t = t->Parent())
    {
        ++depth;
    }
    return depth;
}
} // namespace

class Physics2DWorld::Watcher : public b2DestructionListener
{
public:
    void SayGoodbye(b2Joint* joint) override { Physics2DWorld::ForgetJoint(joint); }
    // Colliders destroy their fixtures before any body goes, so Box2D never drops one itself.
    void SayGoodbye(b2Fixture*) override {}
};

Physics2DWorld::Physics2DWorld()
    : _contacts(std::make_unique<ContactDispatcher>()), _watcher(std::make_unique<Watcher>()),
      _world(std::make_unique<b2World>(ToB2(DefaultGravity)))
{
    _world->SetContactListener(_contacts.get());
    _world->SetDestructionListener(_watcher.get());
    _world->SetAllowSleeping(false);
}

Physics2DWorld::~Physics2DWorld()
{
    // The runtime unloads its scenes first, so nothing should be left; whatever is left must
    // not keep pointers into the world that is going away.
    for (Collider2D* collider : _colliders)
    {
        collider->_fixtures.clear();
        collider->_body = nullptr;
        collider->_ownBody = nullptr;
        collider->_world = nullptr;
        collider->_watchedIndex = Collider2D::NotWatched;
    }
    for (Rigidbody2D* body : _bodies)
    {
        body->_colliders.clear();
        body->_body = nullptr;
        body->_world = nullptr;
    }
    for (HingeJoint2D* joint : _joints)
    {
        joint->_joint = nullptr;
        joint->_world = nullptr;
    }
}

Vector2 Physics2DWorld::Gravity() const
{
    return FromB2(_world->GetGravity());
}

void Physics2DWorld::SetGravity(Vector2 gravity)
{
    _world->SetGravity(ToB2(gravity));
    for (b2Body* body = _world->GetBodyList(); body != nullptr; body = body->GetNext())
    {
        body->SetAwake(true);
    }
}

bool Physics2DWorld::AllowSleeping() const
{
    return _world->GetAllowSleeping();
}

void Physics2DWorld::SetAllowSleeping(bool allow)
{
    _world->SetAllowSleeping(allow);
}

void Physics2DWorld::SetIterations(int velocityIterations, int positionIterations)
{
    _velocityIterations = velocityIterations;
    _positionIterations = positionIterations;
}

void Physics2DWorld::FixedStep(float dt)
{
    PushMovedBodies(dt);
    RefreshMovedColliders();
    ResolvePending();
    CreatePendingJoints();
    _world->Step(dt, _velocityIterations, _positionIterations);
    WriteBackPoses();
    _contacts->Deliver();
}

b2Body& Physics2DWorld::Ground()
{
    if (_ground == nullptr)
    {
        _ground = CreateNativeBody(b2BodyDef{});
    }
    return *_ground;
}

b2Body* Physics2DWorld::CreateNativeBody(const b2BodyDef& def)
{
    RenewIfEmpty();
    return _world->CreateBody(&def);
}

void Physics2DWorld::RenewIfEmpty()
{
    const int ground = _ground != nullptr ? 1 : 0;
    if (_world->GetBodyCount() != ground || _world->GetJointCount() != 0)
    {
        return;
    }
    auto fresh = std::make_unique<b2World>(_world->GetGravity());
    fresh->SetContactListener(_contacts.get());
    fresh->SetDestructionListener(_watcher.get());
    fresh->SetAllowSleeping(_world->GetAllowSleeping());
    _ground = nullptr;
    _world = std::move(fresh);
}

void Physics2DWorld::AddBody(Rigidbody2D& body)
{
    const Transform& transform = body.GetTransform();
    Pose2D pose = Pose2D::Of(transform);
    b2BodyDef def;
    def.type = ToB2(body._bodyType);
    def.position = ToB2(pose.Position);
    def.angle = pose.Angle;
    def.gravityScale = body._gravityScale;
    def.enabled = body._simulated;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body._body = CreateNativeBody(def);
    body._world = this;
    body._transform = &body.GetTransform();
    body.KeepMass();
    body._syncedVersion = transform.Version();
    KeepSyncedPose(body);
    body._index = _bodies.size();
    _bodies.push_back(&body);
    // Colliders below that rested on a body further up, or on none, move to this one.
    for (Collider2D* collider : body.GetGameObject().GetComponentsInChildren<Collider2D>())
    {
        if (collider->_world == this)
        {
            QueueCollider(*collider);
        }
    }
}

void Physics2DWorld::RemoveBody(Rigidbody2D& body)
{
    // Bodies resting on it must notice that it is gone: woken now, while its contacts (which
    // end with its fixtures) still lead to them.
    WakeTouching(*body._body);
    // Its colliders go to the next body up, or to static bodies of their own.
    std::vector<Collider2D*> colliders = std::move(body._colliders);
    body._colliders.clear();
    for (Collider2D* collider : colliders)
    {
        collider->DropFixtures();
        collider->_body = nullptr;
        collider->SetOnBodyObject(false);
        QueueCollider(*collider);
    }
    _world->DestroyBody(body._body);
    body._body = nullptr;
    body._world = nullptr;
    SwapRemove(_bodies, body._index, &Rigidbody2D::_index);
}

void Physics2DWorld::AddCollider(Collider2D& collider)
{
    collider._world = this;
    collider._transform = &collider.GetTransform();
    collider._index = _colliders.size();
    _colliders.push_back(&collider);
    Watch(collider, true);
    QueueCollider(collider);
}

void Physics2DWorld::RemoveCollider(Collider2D& collider)
{
    collider.Detach();
    collider._queued = false;
    Watch(collider, false);
    collider._world = nullptr;
    SwapRemove(_colliders, collider._index, &Collider2D::_index);
}

void Physics2DWorld::AddJoint(HingeJoint2D& joint)
{
    joint._world = this;
    joint._index = _joints.size();
    _joints.push_back(&joint);
}

void Physics2DWorld::RemoveJoint(HingeJoint2D& joint)
{
    joint.Disconnect();
    joint._world = nullptr;
    SwapRemove(_joints, joint._index, &HingeJoint2D::_index);
}

void Physics2DWorld::QueueCollider(Collider2D& collider)
{
    if (!collider._queued)
    {
        collider._queued = true;
        _pending.emplace_back(collider);
    }
}

void Physics2DWorld::Watch(Collider2D& collider, bool watched)
{
    bool listed = collider._watchedIndex != Collider2D::NotWatched;
    if (watched && !listed)
    {
        collider._watchedIndex = _watched.size();
        _watched.push_back(&collider);
    }
    else if (!watched && listed)
    {
        SwapRemove(_watched, collider._watchedIndex, &Collider2D::_watchedIndex);
        collider._watchedIndex = Collider2D::NotWatched;
    }
}

void Physics2DWorld::ResolvePending()
{
    // Attaching queues nothing, so the list is swapped out whole and its storage kept.
    _resolving.swap(_pending);
    for (const Ref<Collider2D>& ref : _resolving)
    {
        Collider2D* collider = ref.Get();
        if (collider == nullptr || collider->_world != this || !collider->_queued)
        {
            continue;
        }
        collider->_queued = false;
        collider->Detach();
        collider->Attach(FindBody(*collider));
    }
    _resolving.clear();
}

Rigidbody2D* Physics2DWorld::FindBody(const Collider2D& collider) const
{
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent())
    {
        Rigidbody2D* body = t->GetGameObject().GetComponent<Rigidbody2D>();
        if (body != nullptr && body->_world == this)
        {
            return body;
        }
    }
    return nullptr;
}

void Physics2DWorld::PushMovedBodies(float dt)
{
    _moved.clear();
    for (Rigidbody2D* body : _bodies)
    {
        const Transform& transform = *body->_transform;
        b2Body& b = *body->_body;
        std::uint64_t version = transform.Version();
        if (version == body->_syncedVersion)
        {
            // A driven body the game did not move again stands still from here on.
            if (body->_drivenByMove)
            {
                b.SetLinearVelocity({0.0f, 0.0f});
                body->_drivenByMove = false;
            }
            continue;
        }
        _moved.push_back(body);
        Pose2D pose = Pose2D::Of(transform);
        b2Vec2 from = b.GetPosition();
        b2Vec2 move = ToB2(pose.Position) - from;
        bool drive = b.GetType() == b2_kinematicBody && dt > 0.0f && move.Length() < MaxDrivenMove;
        if (drive)
        {
            // A kinematic body the game moves a little (a drifting platform, a dancing limb) gets
            // there by velocity within the step, so what rests on it is carried along by friction.
            b.SetTransform(from, pose.Angle);
            b.SetLinearVelocity((1.0f / dt) * move);
        }
        else
        {
            b.SetTransform(ToB2(pose.Position), pose.Angle);
            if (body->_drivenByMove)
            {
                b.SetLinearVelocity({0.0f, 0.0f});
            }
        }
        body->_drivenByMove = drive;
        b.SetAwake(true);
        WakeTouching(b);
        body->_syncedVersion = version;
        KeepSyncedPose(*body);
    }
}

void Physics2DWorld::RefreshMovedColliders()
{
    // A collider on its body's own object changes shape only when the game moved (maybe
    // rescaled) that body; a watched one whenever its transform changed.
    for (Rigidbody2D* body : _moved)
    {
        for (Collider2D* collider : body->_colliders)
        {
            if (collider->_onBodyObject && !collider->_queued)
            {
                RefreshCollider(*collider);
            }
        }
    }
    for (Collider2D* collider : _watched)
    {
        if (!collider->_queued && collider->_transform->Version() != collider->_seenVersion)
        {
            RefreshCollider(*collider);
        }
    }
}

void Physics2DWorld::RefreshCollider(Collider2D& collider)
{
    // A collider moved under another body (re-parented) is attached anew.
    if (FindBody(collider) != collider._body)
    {
        QueueCollider(collider);
    }
    else
    {
        collider.Refresh();
    }
}

void Physics2DWorld::CreatePendingJoints()
{
    for (HingeJoint2D* joint : _joints)
    {
        if (joint->_joint == nullptr)
        {
            joint->Connect();
        }
    }
}

void Physics2DWorld::KeepSyncedPose(Rigidbody2D& body)
{
    const b2Transform& pose = body._body->GetTransform();
    body._syncedPosition = FromB2(pose.p);
    body._syncedCos = pose.q.c;
    body._syncedSin = pose.q.s;
}

bool Physics2DWorld::AtSyncedPose(const Rigidbody2D& body)
{
    const b2Transform& pose = body._body->GetTransform();
    return pose.p.x == body._syncedPosition.x && pose.p.y == body._syncedPosition.y && pose.q.c == body._syncedCos &&
           pose.q.s == body._syncedSin;
}

void Physics2DWorld::WriteBackPoses()
{
    _written.clear();
    _nested.clear();
    // A body is written only when the solver moved it away from what its transform shows, or
    // (below another body) when that body's move carried its transform away.
    auto apply = [this](Rigidbody2D& body)
    {
        if (AtSyncedPose(body) && body._transform->Version() == body._syncedVersion)
        {
            return;
        }
        const b2Transform& pose = body._body->GetTransform();
        Pose2D::Apply(*body._transform, FromB2(pose.p), pose.q.c, pose.q.s);
        _written.push_back(&body);
    };
    for (Rigidbody2D* body : _bodies)
    {
        const b2Body& native = *body->_body;
        bool moves = native.GetType() == b2_dynamicBody ||
                     (native.GetType() == b2_kinematicBody &&
                      (native.GetLinearVelocity().LengthSquared() > 0.0f || native.GetAngularVelocity() != 0.0f));
        if (!moves || !native.IsEnabled() || !native.IsAwake())
        {
            continue;
        }
        if (body->_transform->Parent() == nullptr)
        {
            apply(*body);
        }
        else
        {
            _nested.emplace_back(Depth(*body->_transform), body);
        }
    }
    // A body below another moving body is placed after it, or the parent's move would carry it off.
    // Bodies at the same depth cannot carry each other, so their order does not matter.
    std::sort(_nested.begin(), _nested.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, body] : _nested)
    {
        apply(*body);
    }
    // Only now, once every pose is written: these moves were the solver's, not the game's.
    for (Rigidbody2D* body : _written)
    {
        body->_syncedVersion = body->_transform->Version();
        KeepSyncedPose(*body);
        for (Collider2D* collider : body->_colliders)
        {
            if (!collider->_onBodyObject)
            {
                collider->_seenVersion = collider->_transform->Version();
            }
        }
    }
}

void Physics2DWorld::ForgetJoint(b2Joint* joint)
{
    if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer))
    {
        hinge->_joint = nullptr;
    }
}

} // namespace engine
