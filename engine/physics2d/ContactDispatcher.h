#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine
{

/// Turns Box2D's fixture contacts into the collider contact hooks.
///
/// Box2D reports each fixture pair as it begins or stops touching, inside Step while the world
/// is locked, and also outside Step when fixtures or bodies are destroyed or changed. The
/// dispatcher only counts touching fixture pairs per collider pair in those callbacks. After
/// each step, Deliver compares every changed pair with what was last reported: a pair that now
/// touches and was not reported gets an enter, a reported pair that no longer touches an exit.
/// So a pair whose fixtures were rebuilt between two steps (a rescaled letter) and touch again
/// after the step reports nothing new, and each enter is followed by exactly one exit.
///
/// Hooks run with the world unlocked and may change anything. Pairs they change are looked at
/// after the next step. Colliders are held by Refs: a pair with a destroyed collider is dropped
/// without hooks.
class ContactDispatcher : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// Calls the enter and exit hooks of every collider pair whose touching state changed
    /// since the last delivery, in the order the pairs first changed.
    void Deliver();

private:
    /// A collider pair: the lower object id first; trigger and solid contacts are kept apart.
    struct PairKey
    {
        std::uint64_t Low;
        std::uint64_t High;
        bool Trigger;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash
    {
        std::size_t operator()(const PairKey& key) const;
    };
    struct Pair
    {
        Ref<Collider2D> Low;
        Ref<Collider2D> High;
        int Touching = 0;      // touching fixture pairs
        bool Reported = false; // an enter was delivered and no exit yet
        bool Queued = false;   // listed in _changed
        Vector2 Point;
        Vector2 Normal; // from Low towards High
        float ImpactSpeed = 0.0f;
    };

    /// The pair of a Box2D contact, or null when a fixture belongs to no collider.
    Pair* Track(b2Contact* contact, PairKey& key);
    void Queue(const PairKey& key, Pair& pair);
    /// Calls the hooks on the components of `self`'s object, about `other`; `normal` points
    /// from `other` towards `self`.
    static void Send(Collider2D& self, Collider2D& other, bool trigger, bool enter, const Pair& pair, Vector2 normal);

    std::unordered_map<PairKey, Pair, PairKeyHash> _pairs;
    std::vector<PairKey> _changed;
    std::vector<PairKey> _delivering; // scratch of Deliver: the changes it works through
};

} // namespace engine
