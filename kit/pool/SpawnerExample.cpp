/*
 * Turns pointer button presses into pooled objects placed at the spawner. OnEnable builds both
 * static pools, Update pulls from them, and a pulled object returns itself when deactivated. Since
 * the pools are shared, the spawner enabled last supplies the templates and callbacks.
 */
#include "kit/pool/SpawnerExample.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Rigidbody.h"

namespace kit
{

std::unique_ptr<SpawnerExample::Pool> SpawnerExample::_cubePool;
std::unique_ptr<SpawnerExample::Pool> SpawnerExample::_spherePool;

void SpawnerExample::Describe(engine::TypeBuilder<SpawnerExample>& type)
{
    type.Field("_cube", &SpawnerExample::_cube)
        .Field("_sphere", &SpawnerExample::_sphere)
        .Field("number", &SpawnerExample::number);
}

void SpawnerExample::ReleasePools()
{
    _cubePool.reset();
    _spherePool.reset();
}

void SpawnerExample::OnEnable()
{
    if (!_cube || !_sphere)
    {
        engine::Log::Error("SpawnerExample on '" + GetGameObject().Name() +
                           "' needs a cube and a sphere template; it spawns nothing");
        // Leaves both pools null, which Update tests before it pulls.
        ReleasePools();
        return;
    }
    // The pools are static and may outlive this component: the handlers check that it lives.
    engine::Ref<SpawnerExample> self = this;
    auto onPull = [self](PoolObject& object)
    {
        if (self)
        {
            self->PullObject(object);
        }
    };
    auto onPush = [self](PoolObject& object)
    {
        if (self)
        {
            self->PushObject(object);
        }
    };
    // With number = 20 the first 20 pulls use the stock, and a 21st makes a new copy if none came
    // back. Enabling again replaces the pool, and cubes then in use no longer return to one.
    _cubePool = std::make_unique<Pool>(*_cube, onPull, onPush, number);
    _spherePool = std::make_unique<Pool>(*_sphere, 0);
}

void SpawnerExample::Update()
{
    if (engine::Input::GetMouseButtonDown(0) && _cubePool)
    {
        SpawnFrom(*_cubePool);
    }
    if (engine::Input::GetMouseButtonDown(1) && _spherePool)
    {
        SpawnFrom(*_spherePool);
    }
}

void SpawnerExample::SpawnFrom(Pool& pool)
{
    PoolObject& object = pool.Pull(GetTransform().Position());
    if (auto* body = object.GetComponent<engine::Rigidbody>())
    {
        // A reused body may still carry the velocity of its last use.
        body->SetVelocity(engine::Vector3::Zero());
    }
}

} // namespace kit
