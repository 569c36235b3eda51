/*
 * Runs a button's click listeners and moves the persistent ones between content, objects and
 * clones. A persistent call is stored as a component and a method name, and the name is resolved
 * through TypeRegistry at each click. Reading checks the same lookup early, so a wrong name is
 * reported at load as well as at the click.
 */
#include "engine/ui/ButtonClickEvent.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <typeinfo>

namespace engine
{

void ButtonClickEvent::AddListener(std::function<void()> listener)
{
    // Lambdas are never removed one by one, so they can all share this receiver and key.
    _runtime.Subscribe(this, nullptr, std::move(listener));
}

void ButtonClickEvent::Invoke(const std::string& owner) const
{
    // Over a copy: a listener may change the persistent calls.
    auto persistent = _persistent;
    // A call that cannot be made is passed over, so the remaining calls and the run-time listeners
    // still run.
    for (const PersistentCall& call : persistent)
    {
        Component* target = call.Target.Get();
        if (target == nullptr)
        {
            continue;
        }
        // typeid of the dereferenced pointer gives the component's actual type, not Component, so
        // the methods of the derived type are found.
        const TypeInfo* type = TypeRegistry::Find(typeid(*target));
        const auto* method = type != nullptr ? type->FindMethod(call.Method) : nullptr;
        if (method == nullptr)
        {
            Log::Error("Click of '" + owner + "': " + TypeRegistry::NameOf(typeid(*target)) + " on '" +
                       target->GetGameObject().Name() + "' has no method '" + call.Method + "' callable by name");
            continue;
        }
        (*method)(*target);
    }
    _runtime.Raise();
}

void FieldCodec<PersistentCall>::Read(const nlohmann::json& j, PersistentCall& out, FieldReader& r)
{
    // With both keys present, a size of 2 also rules out extra keys, such as a misspelt third one.
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || j.size() != 2)
    {
        r.Fail(Expected);
    }
    r.PushPath("target");
    FieldCodec<Ref<Component>>::Read(j["target"], out.Target, r);
    r.PopPath();
    r.PushPath("method");
    FieldCodec<std::string>::Read(j["method"], out.Method, r);
    // An empty target has no type to look the method up in, so the name goes unchecked. The path
    // still points at "method" here, which places the failure on that entry.
    if (Component* target = out.Target.Get())
    {
        const TypeInfo* type = TypeRegistry::Find(typeid(*target));
        if (type == nullptr || type->FindMethod(out.Method) == nullptr)
        {
            r.Fail("the name of a method " + TypeRegistry::NameOf(typeid(*target)) + " registers");
        }
    }
    r.PopPath();
}

void FieldCodec<PersistentCall>::Copy(const PersistentCall& from, PersistentCall& to, const CloneMap& map)
{
    // The clone map lets the reference be translated for the copy, whereas the method name is the
    // same for both.
    FieldCodec<Ref<Component>>::Copy(from.Target, to.Target, map);
    to.Method = from.Method;
}

void FieldCodec<ButtonClickEvent>::Read(const nlohmann::json& j, ButtonClickEvent& out, FieldReader& r)
{
    // Read into a local list and then set as a whole: earlier persistent calls are replaced,
    // run-time listeners stay.
    std::vector<PersistentCall> calls;
    FieldCodec<std::vector<PersistentCall>>::Read(j, calls, r);
    out.SetPersistentCalls(std::move(calls));
}

void FieldCodec<ButtonClickEvent>::Copy(const ButtonClickEvent& from, ButtonClickEvent& to, const CloneMap& map)
{
    std::vector<PersistentCall> calls;
    FieldCodec<std::vector<PersistentCall>>::Copy(from.PersistentCalls(), calls, map);
    to.SetPersistentCalls(std::move(calls));
}

} // namespace engine
