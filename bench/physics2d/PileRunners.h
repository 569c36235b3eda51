#pragma once

#include "PileScene.h"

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

} // namespace bench
