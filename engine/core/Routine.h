#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The WebAssembly toolchain's standard library (libc++ 13) still keeps the coroutine library
// in <experimental/coroutine> and std::experimental; the names inside are the same.
#include <experimental/coroutine>
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine
{
#if __has_include(<coroutine>)
namespace stdcoro = std;
#else
namespace stdcoro = std::experimental;
#endif

/// What a suspended routine waits for.
struct RoutineWait
{
    enum class Kind
    {
        None,
        Seconds,
        RealSeconds,
        Until,
        NextFrame,
        EndOfFrame
    };
    Kind What = Kind::None;
    double Duration = 0.0;       // for Seconds and RealSeconds
    double StartedAt = 0.0;      // clock reading when the wait began
    int StartedFrame = 0;        // frame in which the wait began
    std::function<bool()> Until; // for Until
};

/// A timed routine: a C++20 coroutine started with Component::StartCoroutine. It runs to
/// its first wait inside the start call and is resumed by the runtime once its wait is over.
class Routine
{
public:
    struct promise_type
    {
        RoutineWait Wait;
        std::exception_ptr Error;

        Routine get_return_object() { return Routine{stdcoro::coroutine_handle<promise_type>::from_promise(*this)}; }
        stdcoro::suspend_always initial_suspend() noexcept { return {}; }
        stdcoro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };
    using Handle = stdcoro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o)
        {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    /// Runs the routine until its next wait; rethrows an exception it raised.
    void Resume();
    RoutineWait& Wait() { return _handle.promise().Wait; }

private:
    void Reset()
    {
        if (_handle)
        {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

namespace detail
{
/// Base of the wait awaitables: they always suspend and hand their wait to the promise.
struct WaitAwaiter
{
    RoutineWait Wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

/// Waits the given seconds of scaled game time (stands still while the time scale is 0).
struct WaitForSeconds : detail::WaitAwaiter
{
    explicit WaitForSeconds(float seconds) : WaitAwaiter{{RoutineWait::Kind::Seconds, seconds, 0.0, 0, {}}} {}
};

/// Waits the given seconds of real (unscaled) time.
struct WaitForSecondsRealtime : detail::WaitAwaiter
{
    explicit WaitForSecondsRealtime(float seconds) : WaitAwaiter{{RoutineWait::Kind::RealSeconds, seconds, 0.0, 0, {}}}
    {
    }
};

/// Waits until the condition holds; checked once a frame, from the next frame on.
struct WaitUntil : detail::WaitAwaiter
{
    explicit WaitUntil(std::function<bool()> condition)
        : WaitAwaiter{{RoutineWait::Kind::Until, 0.0, 0.0, 0, std::move(condition)}}
    {
    }
};

/// Waits one frame.
struct NextFrame : detail::WaitAwaiter
{
    NextFrame() : WaitAwaiter{{RoutineWait::Kind::NextFrame, 0.0, 0.0, 0, {}}} {}
};

/// Waits until the end of the current frame, after rendering.
struct EndOfFrame : detail::WaitAwaiter
{
    EndOfFrame() : WaitAwaiter{{RoutineWait::Kind::EndOfFrame, 0.0, 0.0, 0, {}}} {}
};

/// Identifies a started routine, for StopCoroutine. Empty when the start failed or the
/// routine already finished inside the start call.
struct RoutineHandle
{
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace engine
