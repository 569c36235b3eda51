#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{

/// A click listener bound in content: a method, callable by name through the type registry,
/// of a component of the same file.
struct PersistentCall
{
    Ref<Component> Target;
    std::string Method;
};

/// The listeners of a button's click: persistent calls set in content, then listeners added
/// at run time, called in that order. RemoveAllListeners removes only the run-time ones.
/// Like every event, a click calls the listeners as they stood when it began.
class ButtonClickEvent
{
public:
    void AddListener(std::function<void()> listener);
    template <class R> void AddListener(R* receiver, void (R::*method)()) { _runtime.Subscribe(receiver, method); }
    void RemoveAllListeners() { _runtime.Clear(); }

    const std::vector<PersistentCall>& PersistentCalls() const { return _persistent; }
    void SetPersistentCalls(std::vector<PersistentCall> calls) { _persistent = std::move(calls); }
    /// Run-time listeners only.
    std::size_t ListenerCount() const { return _runtime.SubscriberCount(); }

    /// Calls every listener. A persistent call whose target has been destroyed is skipped; one
    /// whose method cannot be found is reported as an error naming the owner.
    void Invoke(const std::string& owner) const;

private:
    std::vector<PersistentCall> _persistent;
    Event<> _runtime;
};

/// Content form of a persistent call: {"target": <reference to a component>, "method": "Name"}.
/// The method must be one the target's type registers.
template <> struct FieldCodec<PersistentCall>
{
    static constexpr const char* Expected =
        "a click listener: an object with \"target\" (a component of this file) and \"method\" (its name)";
    static void Read(const nlohmann::json& j, PersistentCall& out, FieldReader& r);
    static void Copy(const PersistentCall& from, PersistentCall& to, const CloneMap& map);
};

/// Content form of a button's click: the list of its persistent calls. Copies take the
/// persistent calls only; run-time listeners belong to the object they were added to.
template <> struct FieldCodec<ButtonClickEvent>
{
    static constexpr const char* Expected = FieldCodec<std::vector<PersistentCall>>::Expected;
    static void Read(const nlohmann::json& j, ButtonClickEvent& out, FieldReader& r);
    static void Copy(const ButtonClickEvent& from, ButtonClickEvent& to, const CloneMap& map);
};

} // namespace engine
