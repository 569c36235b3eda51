#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string_view>
#include <vector>

namespace engine
{

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Collider;
struct PointerEventData;

/// A behaviour attached to a GameObject, which owns it. Every hook is optional.
///
/// Lifecycle: Awake when created (or when its object first becomes active), OnEnable each
/// time it becomes enabled and active, Start once before its first Update, then Update and
/// LateUpdate every frame, OnDisable when it stops being enabled and active, OnDestroy when
/// it is destroyed (at the end of the frame of the Destroy call).
class Component : public Object
{
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    /// Switches the component on or off; runs OnEnable / OnDisable when its object is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    /// True from the Destroy call on (the object still exists until the end of the frame).
    bool IsDestroying() const { return _destroyQueued; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    /// Starts a routine owned by this component and runs it to its first wait. Refused
    /// with a logged error when the component's object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Calls the content-callable method of that name on this component after the delay
    /// (scaled seconds). The name is resolved through the component registry.
    void Invoke(std::string_view method, float delaySeconds);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    /// Destroys the component at the end of the frame.
    static void Destroy(Component& component);

    // Contact hooks, called by the physics layers after each step.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter(Collider&) {}

    // Pointer hooks, called by the UI layer on the topmost element that accepts them.
    /// True when this component takes pointer events (the UI layer asks before delivering).
    virtual bool AcceptsPointerEvents() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false; // OnEnable ran and OnDisable did not yet
    bool _startQueued = false;
    bool _started = false;
    bool _destroyQueued = false;
    bool _destroyed = false;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine
{
template <class T> T* Component::GetComponent() const
{
    return _gameObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const
{
    return _gameObject->GetComponentInParent<T>();
}
} // namespace engine
