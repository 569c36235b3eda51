#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <memory>

namespace engine
{

/// A non-owning reference to an Object. It reads as null once its object is destroyed,
/// so anything that outlives a call (routines, tweens, queued contacts, statics) can tell
/// a destroyed object from a live one.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
    {
        if (object != nullptr)
        {
            _handle = static_cast<const Object*>(object)->Handle();
            _ptr = object;
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The object, or null when there is none or it has been destroyed.
    T* Get() const { return (_handle && _handle->Target != nullptr) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// True when this Ref was set to an object, live or not (a destroyed target still counts).
    bool WasAssigned() const { return _handle != nullptr; }

    template <class U> bool operator==(const Ref<U>& other) const
    {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::shared_ptr<ObjectHandle> _handle;
    T* _ptr = nullptr;
};

} // namespace engine
