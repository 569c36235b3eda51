/*
 * Rebuilds a world in three stages: settings, then bodies with their fixtures, then revolute
 * joints. The body stage also fills a map from each source body to its copy. The joint stage uses
 * that map to connect copies instead of originals, so every body must exist before the first joint
 * is made.
 */
#include "Box2DCopy.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace bench
{
namespace
{
// User data is left out, so a copy does not point back to the source's owner. Mass is not part of
// a definition and is set later in CopyWorld.
b2BodyDef BodyDefOf(const b2Body& body)
{
    b2BodyDef def;
    def.type = body.GetType();
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.linearVelocity = body.GetLinearVelocity();
    def.angularVelocity = body.GetAngularVelocity();
    def.linearDamping = body.GetLinearDamping();
    def.angularDamping = body.GetAngularDamping();
    def.allowSleep = body.IsSleepingAllowed();
    def.awake = body.IsAwake();
    def.fixedRotation = body.IsFixedRotation();
    def.bullet = body.IsBullet();
    def.enabled = body.IsEnabled();
    def.gravityScale = body.GetGravityScale();
    return def;
}

b2RevoluteJointDef RevoluteDefOf(b2RevoluteJoint& joint, b2Body* a, b2Body* b)
{
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    // Anchors are in each body's own frame, so they carry over unchanged.
    def.localAnchorA = joint.GetLocalAnchorA();
    def.localAnchorB = joint.GetLocalAnchorB();
    // Limits are measured from this angle. Deriving it from the current pose instead would make a
    // joint now bent by 0.5 count as unbent and shift its limits by 0.5.
    def.referenceAngle = joint.GetReferenceAngle();
    def.enableLimit = joint.IsLimitEnabled();
    def.lowerAngle = joint.GetLowerLimit();
    def.upperAngle = joint.GetUpperLimit();
    def.enableMotor = joint.IsMotorEnabled();
    def.motorSpeed = joint.GetMotorSpeed();
    def.maxMotorTorque = joint.GetMaxMotorTorque();
    def.collideConnected = joint.GetCollideConnected();
    return def;
}

/// The items of a Box2D list in the order they were made (Box2D puts the newest first).
template <class T> std::vector<const T*> InMakingOrder(const T* first)
{
    std::vector<const T*> items;
    for (const T* item = first; item != nullptr; item = item->GetNext())
    {
        items.push_back(item);
    }
    // Bodies made as 1, 2, 3 are listed 3, 2, 1; creating them in list order would reverse the
    // order in which Box2D visits the copies.
    std::reverse(items.begin(), items.end());
    return items;
}
} // namespace

std::unique_ptr<b2World> CopyWorld(const b2World& from)
{
    auto to = std::make_unique<b2World>(from.GetGravity());
    to->SetAllowSleeping(from.GetAllowSleeping());
    to->SetWarmStarting(from.GetWarmStarting());
    to->SetContinuousPhysics(from.GetContinuousPhysics());
    to->SetSubStepping(from.GetSubStepping());
    std::unordered_map<const b2Body*, b2Body*> copies;
    const std::vector<const b2Body*> bodies = InMakingOrder(from.GetBodyList());
    for (const b2Body* body : bodies)
    {
        b2BodyDef def = BodyDefOf(*body);
        b2Body* copy = to->CreateBody(&def);
        for (const b2Fixture* fixture : InMakingOrder(body->GetFixtureList()))
        {
            b2FixtureDef fixtureDef;
            // CreateFixture clones the shape, so the two worlds do not share it.
            fixtureDef.shape = fixture->GetShape();
            fixtureDef.friction = fixture->GetFriction();
            fixtureDef.restitution = fixture->GetRestitution();
            fixtureDef.restitutionThreshold = fixture->GetRestitutionThreshold();
            fixtureDef.density = fixture->GetDensity();
            fixtureDef.isSensor = fixture->IsSensor();
            fixtureDef.filter = fixture->GetFilterData();
            copy->CreateFixture(&fixtureDef);
        }
        // The engine may give a body a mass of its own (a massless dynamic body gets a weight).
        b2MassData mass;
        body->GetMassData(&mass);
        // Must follow the fixtures: adding one with a density recomputes the mass and would
        // overwrite this.
        copy->SetMassData(&mass);
        copies.emplace(body, copy);
    }
    // Each joint once, from the edge list of its first body.
    for (const b2Body* body : bodies)
    {
        for (const b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next)
        {
            b2Joint* joint = edge->joint;
            // A joint is in the edge lists of both its bodies; one from body 2 to body 5 is copied
            // at 2 and skipped at 5.
            if (joint->GetBodyA() != body || joint->GetType() != e_revoluteJoint)
            {
                continue;
            }
            b2RevoluteJointDef def = RevoluteDefOf(*static_cast<b2RevoluteJoint*>(joint), copies.at(joint->GetBodyA()),
                                                   copies.at(joint->GetBodyB()));
            to->CreateJoint(&def);
        }
    }
    return to;
}

} // namespace bench
