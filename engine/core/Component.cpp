/*
 * Keeps a component's enabled flag in step with its hooks, and hands routines, delayed calls and
 * destruction to the current Runtime. The flag can change at any stage, but Lifecycle is told only
 * once the component has woken inside an active object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine
{

Component::~Component()
{
    // The index holds raw pointers, so the component must leave it before its memory goes; one
    // that was not filed is ignored.
    ComponentIndex::Remove(*this);
}

Transform& Component::GetTransform() const
{
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled)
{
    if (enabled == _enabled)
    {
        return;
    }
    _enabled = enabled;
    // The new value is already stored, so a component that cannot run its hooks yet still
    // remembers it.
    if (_gameObject == nullptr || !HasWoken(_stage) || !_gameObject->ActiveInHierarchy())
    {
        return;
    }
    if (enabled)
    {
        Lifecycle::Enable(*this);
    }
    else
    {
        Lifecycle::Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && _gameObject != nullptr && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine)
{
    return Runtime::Current()->StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle)
{
    // An empty handle is dropped before the runtime is touched.
    if (handle)
    {
        Runtime::Current()->StopRoutine(handle);
    }
}

void Component::StopAllCoroutines()
{
    if (Runtime* rt = Runtime::Current())
    {
        rt->StopRoutines(*this);
    }
}

void Component::Invoke(std::string_view method, float delaySeconds)
{
    Runtime::Current()->Invoke(*this, method, delaySeconds);
}

void Component::CancelInvoke()
{
    Runtime::Current()->CancelInvokes(*this);
}

bool Component::IsInvoking(std::string_view method) const
{
    return Runtime::Current()->IsInvoking(*this, method);
}

void Component::Destroy(Component& component)
{
    // Repeated calls queue the component once.
    if (component._destroyQueued)
    {
        return;
    }
    // GetTransform returns a reference, so an object must keep its transform as long as it exists.
    if (&component == &component.GetGameObject().GetTransform())
    {
        Log::Error("Destroy: the transform of '" + component.GetGameObject().Name() +
                   "' cannot be destroyed; destroy its object instead");
        return;
    }
    Runtime* runtime = Runtime::Current();
    Scene* scene = component.GetGameObject().GetScene();
    if (runtime == nullptr || scene == nullptr || !scene->IsLive())
    {
        Log::Error("Destroy: the component is not in a running scene");
        return;
    }
    // Set only after every refusal above, so a refused component can still be destroyed later.
    component._destroyQueued = true;
    runtime->QueueDestroy(component);
}

} // namespace engine
