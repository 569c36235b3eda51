/*
 * Keeps a time-stamped list of the hub events raised during a test. Attach subscribes through
 * Listen, which also queues an unsubscriber for each event; raises then reach Add, and Names,
 * Count and FirstTime read the records back.
 */
#include "tests/game/EventLog.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace game::test
{

void EventLog::Attach()
{
    Detach();
    ForEachHubEvent([this](auto& event) { Listen(event); });
}

void EventLog::Detach()
{
    // Runs the unsubscribers queued by Listen; emptying the list afterwards makes a second Detach,
    // such as the destructor's, do nothing.
    for (auto& detach : _detach)
    {
        detach();
    }
    _detach.clear();
}

void EventLog::Add(std::string name)
{
    _records.push_back({std::move(name), engine::Time::GameTime()});
}

void EventLog::Clear()
{
    _records.clear();
    CursorPositions.clear();
    SpawnedLetters.clear();
}

std::vector<std::string> EventLog::Names(const std::vector<std::string>& only) const
{
    std::vector<std::string> names;
    for (const Record& record : _records)
    {
        if (only.empty() || std::find(only.begin(), only.end(), record.Name) != only.end())
        {
            names.push_back(record.Name);
        }
    }
    return names;
}

int EventLog::Count(std::string_view name) const
{
    return static_cast<int>(
        std::count_if(_records.begin(), _records.end(), [name](const Record& r) { return r.Name == name; }));
}

float EventLog::FirstTime(std::string_view name) const
{
    for (const Record& record : _records)
    {
        if (record.Name == name)
        {
            return record.Time;
        }
    }
    return -1.0f;
}

} // namespace game::test
