#pragma once

#include <functional>

namespace kit
{

/// An object that knows how to go back to the pool it came from.
template <class T> class IPoolable
{
public:
    virtual ~IPoolable() = default;
    /// Receives the callback that returns the object to its pool.
    virtual void Initialize(std::function<void(T&)> returnAction) = 0;
    /// Calls the callback received last.
    virtual void ReturnToPool() = 0;
};

} // namespace kit
