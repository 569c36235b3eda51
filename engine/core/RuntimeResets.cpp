/*
 * Keeps named functions in one process-wide list, in the order added; running them leaves the list
 * intact, so the same entries serve the next run too.
 */
#include "engine/core/RuntimeResets.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine
{
namespace
{
struct Reset
{
    std::string Name;
    std::function<void()> Run;
};

std::vector<Reset>& Resets()
{
    // Never freed: statics of other files may add theirs while the program starts.
    static auto* resets = new std::vector<Reset>;
    return *resets;
}
} // namespace

void RuntimeResets::Add(std::string name, std::function<void()> reset)
{
    auto& resets = Resets();
    // On a name match the new function is dropped, even if it differs from the stored one.
    if (std::none_of(resets.begin(), resets.end(), [&name](const Reset& r) { return r.Name == name; }))
    {
        resets.push_back({std::move(name), std::move(reset)});
    }
}

void RuntimeResets::RunAll()
{
    // A reset must not add a new name: growing the vector would invalidate this loop's iterators.
    for (const Reset& reset : Resets())
    {
        reset.Run();
    }
}

// Only logs; EmptyEvent clears the event after this returns.
void RuntimeResets::WarnOfSubscribers(const std::string& event, std::size_t subscribers)
{
    Log::Warning(event + " still had " + std::to_string(subscribers) + " " + LeftSubscribedWarning +
                 "; they are dropped, so the next run starts without them");
}

std::vector<std::string> RuntimeResets::Names()
{
    std::vector<std::string> names;
    for (const Reset& reset : Resets())
    {
        names.push_back(reset.Name);
    }
    return names;
}

} // namespace engine
