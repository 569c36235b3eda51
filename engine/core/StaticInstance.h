#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeResets.h"

#include <string>
#include <typeinfo>

namespace engine
{

/// Publishes the latest created component of type T as Instance. A registration whose
/// object has been destroyed reads as empty.
template <class T> class StaticInstance : public Component
{
public:
    static T* Instance() { return _instance.Get(); }

protected:
    void Awake() override
    {
        static_cast<void>(_resetAdded);
        _instance = Ref<T>(dynamic_cast<T*>(this));
    }

    /// Clears Instance, then destroys this component's object.
    void OnApplicationQuit() override
    {
        _instance = nullptr;
        GameObject::Destroy(GetGameObject());
    }

private:
    static inline Ref<T> _instance;
    // A run's registration does not outlive the run: added while the program starts.
    static inline const bool _resetAdded =
        (RuntimeResets::Add(std::string("StaticInstance ") + typeid(T).name(), [] { _instance = nullptr; }), true);
};

} // namespace engine
