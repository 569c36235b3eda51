#pragma once

namespace kit
{

/// A pool of T: hands objects out and takes them back.
template <class T> class IPool
{
public:
    virtual ~IPool() = default;
    virtual T& Pull() = 0;
    virtual void Push(T& t) = 0;
};

} // namespace kit
