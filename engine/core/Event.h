#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Trace.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{

namespace detail
{
/// The trace form of an event's payload: numbers as numbers, vectors as arrays,
/// objects by name; anything else is left out.
template <class T> nlohmann::json TraceValue(const T& value)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_arithmetic_v<V>)
    {
        return value;
    }
    else if constexpr (std::is_same_v<V, std::string>)
    {
        return value;
    }
    else if constexpr (std::is_same_v<V, Vector3>)
    {
        return nlohmann::json::array({value.x, value.y, value.z});
    }
    else if constexpr (std::is_pointer_v<V> && std::is_base_of_v<Object, std::remove_pointer_t<V>>)
    {
        return value != nullptr ? nlohmann::json(value->Name()) : nlohmann::json(nullptr);
    }
    else if constexpr (requires { value.Get()->Name(); })
    {
        return value.Get() != nullptr ? nlohmann::json(value.Get()->Name()) : nlohmann::json(nullptr);
    }
    else
    {
        return nullptr;
    }
}
} // namespace detail

/// An ordered list of callbacks, each identified by its receiver and its method.
///
/// Subscribe appends (a callback subscribed twice is called twice). Unsubscribe removes the
/// last matching entry and ignores an absent one. Raise calls the list as it stood when the
/// raise began: changes made by a callback affect only later raises. Raising an empty event
/// does nothing. A raise with subscribers is recorded in the trace under the event's name.
template <class... Args> class Event
{
public:
    explicit Event(std::string name = {}) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    template <class R> void Subscribe(R* receiver, void (R::*method)(Args...))
    {
        Add(Entry{receiver, KeyOf(method), [receiver, method](Args... args) { (receiver->*method)(args...); }});
    }
    template <class R> void Unsubscribe(R* receiver, void (R::*method)(Args...)) { Remove(receiver, KeyOf(method)); }
    void Subscribe(void (*function)(Args...)) { Add(Entry{nullptr, KeyOf(function), function}); }
    void Unsubscribe(void (*function)(Args...)) { Remove(nullptr, KeyOf(function)); }

    /// A callback identified by an explicit receiver and key, for adapters such as lambdas.
    void Subscribe(const void* receiver, const void* key, std::function<void(Args...)> callback)
    {
        Add(Entry{receiver, KeyOf(key), std::move(callback)});
    }
    void Unsubscribe(const void* receiver, const void* key) { Remove(receiver, KeyOf(key)); }

    bool HasSubscribers() const { return _entries && !_entries->empty(); }
    std::size_t SubscriberCount() const { return _entries ? _entries->size() : 0; }
    void Clear() { _entries.reset(); }

    void Raise(Args... args) const
    {
        if (!HasSubscribers())
        {
            return;
        }
        if (Trace::Enabled() && !_name.empty())
        {
            nlohmann::json fields = {{"name", _name}};
            if constexpr (sizeof...(Args) == 1)
            {
                nlohmann::json arg = (detail::TraceValue(args), ...);
                if (!arg.is_null())
                {
                    fields["arg"] = std::move(arg);
                }
            }
            Trace::Record("event", std::move(fields));
        }
        // Hold the list of this moment: while it is held, a callback that subscribes or
        // unsubscribes changes a copy and leaves this raise untouched.
        std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        for (const auto& entry : *snapshot)
        {
            entry.Callback(args...);
        }
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry
    {
        const void* Receiver;
        Key Method;
        std::function<void(Args...)> Callback;
    };

    template <class P> static Key KeyOf(P pointer)
    {
        static_assert(sizeof(P) <= sizeof(Key), "method pointer too large for an event key");
        Key key{};
        std::memcpy(key.data(), &pointer, sizeof(P));
        return key;
    }

    /// The list to change: this one when no raise holds it, else a copy for later raises. So a
    /// change costs a copy only inside a raise, and many receivers can come and go cheaply.
    std::vector<Entry>& Writable()
    {
        if (!_entries)
        {
            _entries = std::make_shared<std::vector<Entry>>();
        }
        else if (_entries.use_count() > 1)
        {
            _entries = std::make_shared<std::vector<Entry>>(*_entries);
        }
        return *_entries;
    }

    void Add(Entry entry) { Writable().push_back(std::move(entry)); }

    void Remove(const void* receiver, const Key& method)
    {
        if (!_entries)
        {
            return;
        }
        for (auto i = _entries->size(); i-- > 0;)
        {
            const auto& e = (*_entries)[i];
            if (e.Receiver == receiver && e.Method == method)
            {
                std::vector<Entry>& entries = Writable();
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::string _name;
    std::shared_ptr<std::vector<Entry>> _entries; // shared with the raises under way
};

} // namespace engine
