#pragma once

#include "engine/core/StaticInstance.h"

namespace engine
{

/// A StaticInstance that refuses a second live instance: a later copy destroys its own
/// object and Instance keeps naming the first.
template <class T> class Singleton : public StaticInstance<T>
{
protected:
    void Awake() override
    {
        if (StaticInstance<T>::Instance() != nullptr)
        {
            GameObject::Destroy(this->GetGameObject());
            return;
        }
        StaticInstance<T>::Awake();
    }
};

} // namespace engine
