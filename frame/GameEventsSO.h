#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Event.h"

namespace frame
{

/// A game event without an argument that lives in a data asset: every component pointing at
/// the same asset shares its one callback list, which outlasts scene changes.
class GameEventsSO : public engine::Asset
{
public:
    engine::Event<> GameEvent{"GameEventsSO.GameEvent"};

    /// Raises GameEvent; with no callback it does nothing.
    void InvokeEvent() { GameEvent.Raise(); }
};

} // namespace frame
