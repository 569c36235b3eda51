#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "kit/pool/IPool.h"
#include "kit/pool/IPoolable.h"

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kit
{

/// A typed pool of components T made from one template (a scene object or a template's root).
/// Idle objects are inactive and kept on a stack: the last one pushed is the next one pulled.
/// A pulled object is active and holds this pool's Push as its way back, so deactivating it
/// returns it. The pool grows without limit and never destroys an idle object.
///
///     ObjectPoolVesk<PoolObject> cubes(cubeTemplate, 20);   // 20 made in advance
///     PoolObject& cube = cubes.Pull(spawnPoint);
///     cube.GetGameObject().SetActive(false);               // back on the stack
///
/// Objects that outlive the pool (those in use when it goes) no longer return to it.
template <class T>
requires std::derived_from<T, engine::Component> && std::derived_from<T, IPoolable<T>>
class ObjectPoolVesk : public IPool<T>
{
public:
    using Callback = std::function<void(T&)>;

    ObjectPoolVesk(const engine::GameObject& original, int numToSpawn) : ObjectPoolVesk(original, {}, {}, numToSpawn) {}
    ObjectPoolVesk(const engine::GameObject& original, Callback pullObject, Callback pushObject, int numToSpawn)
        : _pullObject(std::move(pullObject)), _pushObject(std::move(pushObject)), _template(original),
          _alive(std::make_shared<const bool>(true))
    {
        Spawn(numToSpawn);
    }
    ObjectPoolVesk(const ObjectPoolVesk&) = delete;
    ObjectPoolVesk& operator=(const ObjectPoolVesk&) = delete;

    /// An object ready for use: the last idle one, or a new copy when none is idle. It is
    /// activated, given the way back and passed to the pull callback.
    T& Pull() override
    {
        T* t = PopLive();
        if (t == nullptr)
        {
            t = &Make();
        }
        t->GetGameObject().SetActive(true);
        // Main thread only: a pool that has not expired cannot go away during the call.
        t->Initialize(
            [alive = std::weak_ptr<const bool>(_alive), self = this](T& back)
            {
                if (!alive.expired())
                {
                    self->Push(back);
                }
            });
        if (_pullObject)
        {
            _pullObject(*t);
        }
        return *t;
    }
    /// Pull, then place the object; the pull callback sees it before it is placed.
    T& Pull(engine::Vector3 position)
    {
        T& t = Pull();
        t.GetTransform().SetPosition(position);
        return t;
    }
    T& Pull(engine::Vector3 position, engine::Quaternion rotation)
    {
        T& t = Pull(position);
        t.GetTransform().SetRotation(rotation);
        return t;
    }
    engine::GameObject& PullSceneObject() { return Pull().GetGameObject(); }
    engine::GameObject& PullSceneObject(engine::Vector3 position) { return Pull(position).GetGameObject(); }
    engine::GameObject& PullSceneObject(engine::Vector3 position, engine::Quaternion rotation)
    {
        return Pull(position, rotation).GetGameObject();
    }

    /// Takes t back: onto the stack, to the push callback, then its object is deactivated.
    void Push(T& t) override
    {
        // Deactivating below makes t return itself once more; that return is this one.
        if (&t == _deactivating)
        {
            return;
        }
        _pooledObjects.emplace_back(&t);
        if (_pushObject)
        {
            _pushObject(t);
        }
        _deactivating = &t;
        t.GetGameObject().SetActive(false);
        _deactivating = nullptr;
    }

    /// The number of idle objects on the stack.
    int PooledCount() const { return static_cast<int>(_pooledObjects.size()); }
    /// The number of objects this pool has made, idle or in use.
    int CreatedCount() const { return _created; }

private:
    /// Makes n idle objects; no callback runs and none knows its way back yet.
    void Spawn(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            T& t = Make();
            _pooledObjects.emplace_back(&t);
            t.GetGameObject().SetActive(false);
        }
    }
    T& Make()
    {
        if (!_template)
        {
            throw std::logic_error("ObjectPoolVesk: its template was destroyed; nothing can be made from it");
        }
        engine::GameObject& copy = engine::Instantiate(*_template);
        ++_created;
        T* t = copy.template GetComponent<T>();
        if (t == nullptr)
        {
            throw std::logic_error("ObjectPoolVesk: the template '" + _template->Name() +
                                   "' has no component of the pooled type on its root");
        }
        return *t;
    }
    /// The top of the stack, skipping objects destroyed while idle (with their scene).
    T* PopLive()
    {
        while (!_pooledObjects.empty())
        {
            T* t = _pooledObjects.back().Get();
            _pooledObjects.pop_back();
            if (t != nullptr)
            {
                return t;
            }
        }
        return nullptr;
    }

    Callback _pullObject;
    Callback _pushObject;
    std::vector<engine::Ref<T>> _pooledObjects;
    engine::Ref<const engine::GameObject> _template;
    /// Read by the return callbacks handed out, which must not call a pool that is gone.
    std::shared_ptr<const bool> _alive;
    T* _deactivating = nullptr;
    int _created = 0;
};

} // namespace kit
