#pragma once

#include <memory>

namespace engine
{

/// A mark of work in progress that will change the game by itself when its time comes: a
/// level change under way, a scene flow waiting to load the next scene. While a mark is alive
/// the runtime reports pending work (Runtime::HasPendingWork), so a scripted run is not over.
/// A routine holds one as a local and a component as a field: the mark ends with its holder.
class PendingWork
{
public:
    /// Marks work on the current runtime (nothing without one).
    PendingWork();
    ~PendingWork();
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;

private:
    // Shared with the runtime, so a mark may outlive it harmlessly.
    std::shared_ptr<int> _count;
};

} // namespace engine
