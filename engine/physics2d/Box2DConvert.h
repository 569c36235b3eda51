#pragma once

// Conversions between the engine's vectors and Box2D's, for the physics layer's own sources.

#include "engine/core/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

namespace engine
{

inline b2Vec2 ToB2(Vector2 v)
{
    return {v.x, v.y};
}

inline Vector2 FromB2(const b2Vec2& v)
{
    return {v.x, v.y};
}

inline b2BodyType ToB2(RigidbodyType2D type)
{
    switch (type)
    {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

/// Wakes every body in contact with `body`, so that sleeping neighbours notice that it moved,
/// changed or lost fixtures (Box2D does not wake them by itself).
inline void WakeTouching(b2Body& body)
{
    for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next)
    {
        edge->other->SetAwake(true);
    }
}

} // namespace engine
