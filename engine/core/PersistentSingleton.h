#pragma once

#include "engine/core/Singleton.h"

namespace engine
{

/// A Singleton whose object survives scene loads; copies arriving with later scenes are refused.
template <class T> class PersistentSingleton : public Singleton<T>
{
protected:
    void Awake() override
    {
        Singleton<T>::Awake();
        GameObject::DontDestroyOnLoad(this->GetGameObject());
    }
};

} // namespace engine
