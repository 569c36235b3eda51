#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kit/pool/ObjectPoolVesk.h"
#include "kit/pool/PoolObject.h"

#include <memory>

namespace engine
{
template <class T> class TypeBuilder;
}

namespace kit
{

/// Shows the typed pool: a press of the primary pointer button takes a cube from its pool at
/// this object's position, a press of the secondary button a sphere, each with its 3D body
/// stopped. Objects go back by being deactivated (a ShapeShredder does that).
class SpawnerExample : public engine::Component
{
public:
    using Pool = ObjectPoolVesk<PoolObject>;

    /// The pools of the spawner enabled last; null before the first one is enabled.
    static const Pool* CubePool() { return _cubePool.get(); }
    static const Pool* SpherePool() { return _spherePool.get(); }
    /// Lets go of both pools (they are shared by every spawner).
    static void ReleasePools();

    static void Describe(engine::TypeBuilder<SpawnerExample>& type);

protected:
    /// Makes both pools afresh: `number` cubes in advance, no spheres.
    void OnEnable() override;
    void Update() override;

private:
    // The places for a game's own preparation of pulled and returned cubes; this example has none.
    void PullObject(PoolObject& /*object*/) {}
    void PushObject(PoolObject& /*object*/) {}
    /// Pulls from the pool at this object's position and stops the pulled body.
    void SpawnFrom(Pool& pool);

    static std::unique_ptr<Pool> _cubePool;
    static std::unique_ptr<Pool> _spherePool;

    engine::Ref<engine::GameObject> _cube;
    engine::Ref<engine::GameObject> _sphere;
    int number = 0;
};

} // namespace kit
