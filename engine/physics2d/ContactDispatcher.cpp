/*
 * Turns Box2D's contacts between fixtures into enter and exit hooks for pairs of colliders.
 * BeginContact and EndContact only count touching fixtures and queue the pair's key; Deliver later
 * compares the count with what was last reported and calls the hooks through Send. A pair is
 * judged only at delivery, so a contact that begins and ends between two deliveries reports
 * nothing.
 */
#include "engine/physics2d/ContactDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collision2D.h"

#include <cmath>
#include <utility>

namespace engine
{
namespace
{
// Reads back the pointer stored by Collider2D::CreateFixtures; zero user data gives null, and
// Track then ignores the contact.
Collider2D* ColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
} // namespace

std::size_t ContactDispatcher::PairKeyHash::operator()(const PairKey& key) const
{
    std::uint64_t h = key.Low * 0x9E3779B97F4A7C15ull ^ (key.High + 0x632BE59BD9B4E019ull + (key.Low << 6));
    return static_cast<std::size_t>(h ^ (key.Trigger ? 0xA5A5A5A5ull : 0ull));
}

ContactDispatcher::Pair* ContactDispatcher::Track(b2Contact* contact, PairKey& key)
{
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (a == nullptr || b == nullptr)
    {
        return nullptr;
    }
    // The smaller id goes first, so both fixture orders find the same pair: ids 7 and 3 give Low 3
    // and High 7.
    bool swap = b->Id() < a->Id();
    key = {swap ? b->Id() : a->Id(), swap ? a->Id() : b->Id(), fa->IsSensor() || fb->IsSensor()};
    auto [it, inserted] = _pairs.try_emplace(key);
    Pair& pair = it->second;
    if (inserted)
    {
        pair.Low = swap ? b : a;
        pair.High = swap ? a : b;
    }
    return &pair;
}

void ContactDispatcher::Queue(const PairKey& key, Pair& pair)
{
    // Several fixture contacts of one pair leave a single entry. The key is stored rather than the
    // pair, which may be erased before its turn.
    if (!pair.Queued)
    {
        pair.Queued = true;
        _changed.push_back(key);
    }
}

void ContactDispatcher::BeginContact(b2Contact* contact)
{
    PairKey key;
    Pair* pair = Track(contact, key);
    if (pair == nullptr)
    {
        return;
    }
    // The increment stands first so that it happens whatever the other tests say. Three pieces
    // landing together count 1, 2, 3, and only the first records the hit. Sensor contacts have no
    // manifold points and record nothing.
    if (pair->Touching++ == 0 && !pair->Reported && contact->GetManifold()->pointCount > 0)
    {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        int count = contact->GetManifold()->pointCount;
        b2Vec2 sum{0.0f, 0.0f};
        for (int i = 0; i < count; ++i)
        {
            sum += manifold.points[i];
        }
        pair->Point = FromB2(sum) / static_cast<float>(count);
        // Box2D's normal points from fixture A to fixture B.
        bool aIsLow = ColliderOf(contact->GetFixtureA()) == pair->Low.Get();
        // Flipped when fixture A belongs to High, so the stored normal runs from Low to High in
        // either case.
        pair->Normal = aIsLow ? FromB2(manifold.normal) : -FromB2(manifold.normal);
        // Contacts begin before the step solves them, so the velocities are still those of the approach.
        b2Vec2 at = (1.0f / static_cast<float>(count)) * sum;
        b2Vec2 closing = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                         contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
        // Only motion along the normal counts: with A at rest, B moving at (3, -6) and normal (0,
        // 1), the dot product is -6 and the speed 6.
        pair->ImpactSpeed = std::abs(b2Dot(closing, manifold.normal));
    }
    Queue(key, *pair);
}

void ContactDispatcher::EndContact(b2Contact* contact)
{
    PairKey key;
    Pair* pair = Track(contact, key);
    if (pair == nullptr)
    {
        return;
    }
    // Track may have just created this pair, with no touch to take back; the count stays at zero
    // and the next delivery erases the entry.
    if (pair->Touching > 0)
    {
        --pair->Touching;
    }
    Queue(key, *pair);
}

void ContactDispatcher::Deliver()
{
    // Hooks may add changes (destroying fixtures ends contacts): those wait for the next step.
    // Swapped with a scratch list that keeps its storage from step to step.
    _delivering.swap(_changed);
    for (const PairKey& key : _delivering)
    {
        auto it = _pairs.find(key);
        if (it == _pairs.end())
        {
            continue;
        }
        Pair& pair = it->second;
        // Cleared before the hooks run, so a change they cause can queue the pair again.
        pair.Queued = false;
        bool touching = pair.Touching > 0;
        bool gone = !pair.Low || !pair.High;
        // Nothing to report when the state is back to what was last told, as after a brief
        // separation. A pair still touching keeps its entry; one that is apart or has lost a
        // collider is erased without hooks.
        if (touching == pair.Reported || gone)
        {
            if (!touching || gone)
            {
                _pairs.erase(it);
            }
            continue;
        }
        pair.Reported = touching;
        // A copy: hooks may add or erase pairs while they run.
        Pair snapshot = pair;
        if (!touching)
        {
            // Erased before the exit hooks, so a contact begun by one of them starts a fresh pair.
            // From here on only the snapshot may be used.
            _pairs.erase(it);
        }
        // The stored normal points from Low to High; each side gets it pointing towards itself.
        if (snapshot.Low && snapshot.High)
        {
            Send(*snapshot.Low, *snapshot.High, key.Trigger, touching, snapshot, -snapshot.Normal);
        }
        // Tested again because the hooks of the first side may have destroyed either collider.
        if (snapshot.Low && snapshot.High)
        {
            Send(*snapshot.High, *snapshot.Low, key.Trigger, touching, snapshot, snapshot.Normal);
        }
    }
    // Must be empty before the next swap, or old keys would return to _changed.
    _delivering.clear();
}

void ContactDispatcher::Send(Collider2D& self, Collider2D& other, bool trigger, bool enter, const Pair& pair,
                             Vector2 normal)
{
    GameObject& object = self.GetGameObject();
    Collision2D collision;
    if (!trigger)
    {
        collision.Collider = other;
        collision.OtherCollider = self;
        collision.Rigidbody = other._body;
        collision.OtherRigidbody = self._body;
        collision.GameObject = other._body != nullptr ? &other._body->GetGameObject() : &other.GetGameObject();
        collision.Point = pair.Point;
        collision.Normal = normal;
        collision.ImpactSpeed = pair.ImpactSpeed;
    }
    // Over a copy: a hook may add or destroy components.
    std::vector<Ref<Component>> receivers;
    receivers.reserve(object.Components().size());
    for (const auto& component : object.Components())
    {
        receivers.emplace_back(component.get());
    }
    Ref<Collider2D> otherRef = other;
    for (const Ref<Component>& ref : receivers)
    {
        // A hook before this one may have deactivated or destroyed either party.
        Component* component = ref.Get();
        // The order matters: a live component shows that its object can still be read, and
        // otherRef is tested before other is used below.
        if (component == nullptr || !otherRef || object.IsDestroying() || !object.ActiveInHierarchy() ||
            !component->Enabled() || component->IsDestroying())
        {
            continue;
        }
        if (trigger)
        {
            enter ? component->OnTriggerEnter2D(other) : component->OnTriggerExit2D(other);
        }
        else
        {
            enter ? component->OnCollisionEnter2D(collision) : component->OnCollisionExit2D(collision);
        }
    }
}

} // namespace engine
