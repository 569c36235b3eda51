// The kit's speed goals: a frame of pulling and pushing 10,000 pooled objects (under 1 ms), and
// ordering 10,000 transforms by their distance from a centre (under 2 ms).

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "kit/RegisterKitTypes.h"
#include "kit/pool/ObjectPoolVesk.h"
#include "kit/pool/PoolObject.h"
#include "kit/utils/ExtensionMethods.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace kit
{
namespace
{

/// A runtime with one empty live scene, as a game scene would be.
struct BenchScene
{
    BenchScene()
    {
        engine::RegisterCoreTypes();
        RegisterKitTypes();
        runtime.SetBuildList({{"Bench", nullptr}});
        runtime.LoadSceneNow(0);
    }
    engine::Runtime runtime;
};

// Every object of a pool of N made in advance is pulled, then every one is given back by being
// deactivated, as a shredder does; one iteration is one such frame.
void PullAndPushEveryObject(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    BenchScene scene;
    engine::GameObject& original = engine::GameObject::Create("Shape");
    original.AddComponent<PoolObject>();
    original.SetActive(false);
    ObjectPoolVesk<PoolObject> pool(original, count);
    std::vector<PoolObject*> pulled(static_cast<std::size_t>(count));
    for (auto _ : state)
    {
        for (int i = 0; i < count; ++i)
        {
            pulled[static_cast<std::size_t>(i)] = &pool.Pull(engine::Vector3{static_cast<float>(i), 0.0f, 0.0f});
        }
        for (PoolObject* object : pulled)
        {
            object->GetGameObject().SetActive(false);
        }
        benchmark::DoNotOptimize(pool.PooledCount());
    }
    state.counters["objects"] = count;
}
BENCHMARK(PullAndPushEveryObject)->Arg(10000)->Unit(benchmark::kMillisecond);

// Root transforms scattered over a 100 x 100 x 100 box, ordered by distance from one of them.
void OrderByDistance(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    BenchScene scene;
    engine::Random::Seed(7);
    std::vector<engine::Transform*> transforms;
    for (int i = 0; i < count; ++i)
    {
        engine::Transform& t = engine::GameObject::Create("T" + std::to_string(i)).GetTransform();
        t.SetPosition({engine::Random::Range(-50.0f, 50.0f), engine::Random::Range(-50.0f, 50.0f),
                       engine::Random::Range(-50.0f, 50.0f)});
        transforms.push_back(&t);
    }
    engine::Transform& centre = engine::GameObject::Create("Centre").GetTransform();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ExtensionMethods::OrderByDistance(transforms, centre));
    }
    state.counters["transforms"] = count;
}
BENCHMARK(OrderByDistance)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kit
