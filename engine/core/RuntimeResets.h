#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine
{

/// The one place that puts static state back when a runtime ends. What a game's design keeps
/// static (its event hubs, `instance` registrations, a load kind) lives for the process, but no
/// run may leave it to the next: each layer's registration adds here how to give its statics the
/// values a new process starts with, and every runtime runs all of them when it ends, after its
/// scenes are unloaded and its systems are gone, in the order they were added. Resets are part
/// of the program's description, given at start-up like the types; main thread only.
class RuntimeResets
{
public:
    /// Adds the reset of the named statics; a name already added keeps its first reset (a layer's
    /// registration may run more than once).
    static void Add(std::string name, std::function<void()> reset);
    /// Adds the reset of a static event hub: an event still subscribed when a run ends is named
    /// in a warning (a receiver of the run never left it) and emptied.
    template <class... Events> static void AddHub(std::string name, Events&... events)
    {
        Add(std::move(name), [&events...] { (EmptyEvent(events), ...); });
    }
    /// What the warning of an event still subscribed says.
    static constexpr const char* LeftSubscribedWarning = "subscriber(s) when the run ended";
    /// Runs every reset; called by the runtime as it ends.
    static void RunAll();
    /// The names added, in order.
    static std::vector<std::string> Names();

private:
    template <class E> static void EmptyEvent(E& event)
    {
        if (event.HasSubscribers())
        {
            WarnOfSubscribers(event.Name(), event.SubscriberCount());
            event.Clear();
        }
    }
    static void WarnOfSubscribers(const std::string& event, std::size_t subscribers);
};

} // namespace engine
