#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Event.h"

namespace frame
{

/// The base of game events with one argument that live in a data asset; derived event types
/// may change how the event is raised.
template <class T> class BaseGameEventSO : public engine::Asset
{
public:
    engine::Event<T> GameEvent{"BaseGameEventSO.GameEvent"};

    /// Raises GameEvent with `t`; with no callback it does nothing.
    virtual void InvokeEvent(T t) { GameEvent.Raise(t); }

protected:
    BaseGameEventSO() = default;
};

} // namespace frame
