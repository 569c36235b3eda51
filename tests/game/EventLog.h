#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "game/level/Actions.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game::test
{

/// Calls `f(event)` for each of the 13 events of the game's hub, in declaration order: the one
/// list that the event log and the fixture's end-of-test subscriber check both walk.
template <class F> void ForEachHubEvent(F&& f)
{
    f(Actions::OnKeyPressed);
    f(Actions::SpawnLetter);
    f(Actions::RemoveLetter);
    f(Actions::TypeSpace);
    f(Actions::OnGameState);
    f(Actions::OnTypeState);
    f(Actions::SetCursorPosition);
    f(Actions::OnLevelEnd);
    f(Actions::OnCloseKeyboard);
    f(Actions::OnLevelChanging);
    f(Actions::OnLevelChangingEnds);
    f(Actions::OnSpaceBarPressed);
    f(Actions::OnBeforeChangeSceneType);
}

/// Records the raises of the game's hub events (and of any other event it is told to watch)
/// with the game time of each raise, and keeps the payloads the tests look at.
class EventLog
{
public:
    struct Record
    {
        std::string Name;
        float Time;
    };

    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    ~EventLog() { Detach(); }

    /// Subscribes to every event of the game's hub; Detach leaves them again.
    void Attach();
    void Detach();

    /// Also records the raises of `event` under `name`. The subscription is left in place: it
    /// goes with the event's owner (a level controller, a ragdoll).
    template <class... A> void Watch(engine::Event<A...>& event, std::string name)
    {
        event.Subscribe(this, &WatchKey, [this, name](A...) { Add(name); });
    }

    /// Adds a record by hand (a scene load, a sampled state change).
    void Add(std::string name);
    void Clear();

    const std::vector<Record>& Records() const { return _records; }
    /// The names recorded, in order, optionally only those in `only`.
    std::vector<std::string> Names(const std::vector<std::string>& only = {}) const;
    int Count(std::string_view name) const;
    /// The time of the first record of that name, or -1 when there is none.
    float FirstTime(std::string_view name) const;

    /// Payloads of SetCursorPosition and SpawnLetter, in order.
    std::vector<engine::Vector3> CursorPositions;
    std::vector<LetterData*> SpawnedLetters;

private:
    /// Records each raise of a hub event under its name without the hub's prefix
    /// ("Actions.SpawnLetter" is recorded as "SpawnLetter"), keeping the payload first.
    template <class... A> void Listen(engine::Event<A...>& event)
    {
        std::string name = event.Name().substr(event.Name().rfind('.') + 1);
        event.Subscribe(this, &HubKey,
                        [this, name](A... payload)
                        {
                            (Keep(payload), ...);
                            Add(name);
                        });
        _detach.push_back([this, &event] { event.Unsubscribe(this, &HubKey); });
    }
    void Keep(LetterData* letter) { SpawnedLetters.push_back(letter); }
    void Keep(engine::Vector3 position) { CursorPositions.push_back(position); }
    void Keep(int) {}

    static inline const char HubKey = 0;
    static inline const char WatchKey = 0;

    std::vector<Record> _records;
    std::vector<std::function<void()>> _detach;
};

} // namespace game::test
