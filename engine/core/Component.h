#pragma once

#include "engine/core/ComponentIndex.h"
#include "engine/core/LifecycleStage.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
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
    /// Where the component stands in its lifecycle.
    LifecycleStage Stage() const { return _stage; }
    /// True from the Destroy call on (the object still exists until the end of the frame).
    bool IsDestroying() const { return _destroyQueued; }
    /// The number of this component's concrete type (see ComponentIndex).
    std::uint32_t TypeNumber() const
    {
        if (_typeNumber == ComponentIndex::NoNumber)
        {
            _typeNumber = ComponentIndex::NumberOf(typeid(*this));
        }
        return _typeNumber;
    }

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

    /// Makes a component of type T, noting which of Update and LateUpdate its type overrides:
    /// the runtime calls those hooks only on components that have them. A component made
    /// any other way is taken to have both.
    template <class T, class... A> static std::unique_ptr<T> Make(A&&... args);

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
    /// The object's transform was moved under another parent (or to the top of its scene).
    virtual void OnTransformParentChanged() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Transform;
    friend class ComponentIndex;
    friend struct ComponentIndex::Filing;

    GameObject* _gameObject = nullptr;
    mutable std::uint32_t _typeNumber = ComponentIndex::NoNumber;
    ComponentIndex::Filing* _filedIn = nullptr;          // the filing that holds it, if any
    std::uint32_t _indexSlot = ComponentIndex::NoNumber; // its place in that filing's list of its type
    bool _enabled = true;
    LifecycleStage _stage = LifecycleStage::Created; // written by Lifecycle alone
    bool _startQueued = false;                       // in the runtime's Start queue
    bool _destroyQueued = false;
    bool _hasUpdate = true;
    bool _hasLateUpdate = true;
};

namespace detail
{
/// Names T's frame hooks as a class derived from T may. A pointer to a hook has the type of
/// the class that last declared it, so it tells whether T, or a base between T and Component,
/// overrides the hook. A hook T makes private cannot be named: it counts as overridden.
template <class T> struct FrameHookProbe : T
{
    static constexpr bool OverridesUpdate()
    {
        if constexpr (requires { &FrameHookProbe::Update; })
        {
            return !std::is_same_v<decltype(&FrameHookProbe::Update), void (Component::*)()>;
        }
        return true;
    }
    static constexpr bool OverridesLateUpdate()
    {
        if constexpr (requires { &FrameHookProbe::LateUpdate; })
        {
            return !std::is_same_v<decltype(&FrameHookProbe::LateUpdate), void (Component::*)()>;
        }
        return true;
    }
};

/// Whether each concrete component type (by type number) is a T: learnt from the first
/// component of the type that is asked about, since the answer is the same for all of them.
enum class Kinship : std::uint8_t
{
    Unknown,
    Is,
    IsNot
};
template <class T> inline std::vector<Kinship> KinshipTo;

template <class T> T* LearnKinship(Component* component)
{
    T* cast = dynamic_cast<T*>(component);
    std::vector<Kinship>& table = KinshipTo<T>;
    const std::uint32_t number = component->TypeNumber();
    if (table.size() <= number)
    {
        table.resize(ComponentIndex::TypeCount(), Kinship::Unknown);
    }
    table[number] = cast != nullptr ? Kinship::Is : Kinship::IsNot;
    return cast;
}
} // namespace detail

/// The component as a T, or null when it is not one: what dynamic_cast answers, looked up by
/// the component's type number once its type has been asked about.
template <class T> T* ComponentCast(Component* component)
{
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>)
    {
        return component;
    }
    else
    {
        if (component == nullptr)
        {
            return nullptr;
        }
        const std::vector<detail::Kinship>& table = detail::KinshipTo<Plain>;
        const std::uint32_t number = component->TypeNumber();
        const detail::Kinship kinship = number < table.size() ? table[number] : detail::Kinship::Unknown;
        if (kinship == detail::Kinship::Unknown)
        {
            return detail::LearnKinship<Plain>(component);
        }
        if (kinship == detail::Kinship::IsNot)
        {
            return nullptr;
        }
        // An interface beside Component is reached by a cross cast; a class derived from it directly.
        if constexpr (std::is_base_of_v<Component, Plain>)
        {
            return static_cast<Plain*>(component);
        }
        else
        {
            return dynamic_cast<Plain*>(component);
        }
    }
}
template <class T> const T* ComponentCast(const Component* component)
{
    return ComponentCast<T>(const_cast<Component*>(component));
}

template <class T, class... A> std::unique_ptr<T> Component::Make(A&&... args)
{
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    // A final type cannot be probed; it keeps both hooks.
    if constexpr (!std::is_final_v<T>)
    {
        component->_hasUpdate = detail::FrameHookProbe<T>::OverridesUpdate();
        component->_hasLateUpdate = detail::FrameHookProbe<T>::OverridesLateUpdate();
    }
    return component;
}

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
