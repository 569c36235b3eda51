#pragma once

#include "game/level/Singleton.h"

namespace game
{

/// A Singleton whose object survives scene loads; copies arriving with later scenes are refused.
template <class T> class PersistentSingleton : public Singleton<T>
{
protected:
    void Awake() override
    {
        Singleton<T>::Awake();
        engine::GameObject::DontDestroyOnLoad(this->GetGameObject());
    }
};

} // namespace game
