#pragma once

#include "PileScene.h"

namespace engine
{
class GameObject;
}

namespace bench
{

/// Who steps the pile: raw Box2D, or the engine's physics layer with each letter a body whose
/// three boxes sit on child objects, or on the letter's own object.
enum class PileEngine
{
    Box2D,
    Typedrop,
    TypedropFlat
};

const char* EngineName(PileEngine engine);

/// Builds the scene for N letters, runs its 600 steps timing each step call, and takes the
/// diagnostics at steps 300 and 600.
PileResult RunPile(PileEngine engine, int letterCount, bool sleep);

/// Adds one box collider to parent, at its place in parent's frame: on a child object when
/// onChild (or when the box is turned), else on parent itself with an offset.
void AddPileBox(engine::GameObject& parent, const PileBox& box, bool onChild, float density);

} // namespace bench
