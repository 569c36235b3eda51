/*
 * Drives a coroutine one step at a time and stamps each new wait with its starting frame and
 * clock.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine
{

void Routine::Resume()
{
    auto& promise = _handle.promise();
    promise.Wait = RoutineWait{};
    _handle.resume();
    if (promise.Error)
    {
        // The exchange empties the stored error, so it is thrown once.
        std::rethrow_exception(std::exchange(promise.Error, nullptr));
    }
}

namespace detail
{
void WaitAwaiter::await_suspend(Routine::Handle h)
{
    Wait.StartedFrame = Time::FrameCount();
    Wait.StartedAt = Wait.What == RoutineWait::Kind::RealSeconds ? Time::UnscaledTimeExact() : Time::GameTimeExact();
    h.promise().Wait = std::move(Wait);
}
} // namespace detail

} // namespace engine
