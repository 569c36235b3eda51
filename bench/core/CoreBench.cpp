// The runtime core's own costs: a whole scene's lifetime, clearing a level's letters, one event
// raise, one idle frame.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
namespace
{

/// A component with a little work in every hook, so that none of the calls can be left out.
class Busy : public Component
{
public:
    int Calls = 0;

protected:
    void Awake() override { ++Calls; }
    void OnEnable() override { ++Calls; }
    void Start() override { ++Calls; }
    void Update() override { ++Calls; }
    void OnDisable() override { ++Calls; }
    void OnDestroy() override { benchmark::DoNotOptimize(++Calls); }
};

/// A component that only has an (empty) Update.
class Idle : public Component
{
protected:
    void Update() override {}
};

/// Fills a scene with the given number of objects, each with componentsPerObject of T.
template <class T> std::function<void(Scene&)> SceneOf(int objects, int componentsPerObject)
{
    return [objects, componentsPerObject](Scene&)
    {
        for (int i = 0; i < objects; ++i)
        {
            GameObject& go = GameObject::Create("Object" + std::to_string(i));
            for (int c = 0; c < componentsPerObject; ++c)
            {
                go.AddComponent<T>();
            }
        }
    };
}

// Load (create, Awake, OnEnable), one frame (Start, Update, LateUpdate), unload (OnDisable,
// OnDestroy, free) of a scene of N objects with 3 components each.
void SceneLifetime(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    Runtime runtime;
    runtime.SetBuildList({{"Full", SceneOf<Busy>(objects, 3)}, {"Empty", nullptr}});
    for (auto _ : state)
    {
        runtime.LoadSceneNow(0);
        runtime.Frame();
        runtime.LoadSceneNow(1);
    }
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(SceneLifetime)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The frame that clears N letters of two strokes each (the typed letters are roots; their
// copies hang under the level, which stays), timed from the destroy calls to the end of the frame
// that frees them. Argument 1 says where the letters hang: 0 at the top of the scene, 1 under
// the level.
void ClearLetters(benchmark::State& state)
{
    const int letters = static_cast<int>(state.range(0));
    const bool underLevel = state.range(1) != 0;
    Runtime runtime;
    runtime.SetBuildList({{"Level", nullptr}});
    runtime.LoadSceneNow(0);
    Transform& level = GameObject::Create("Level").GetTransform();
    std::vector<GameObject*> made;
    made.reserve(static_cast<std::size_t>(letters));
    for (auto _ : state)
    {
        state.PauseTiming();
        made.clear();
        for (int i = 0; i < letters; ++i)
        {
            GameObject& letter = GameObject::Create("Letter", underLevel ? &level : nullptr);
            letter.AddComponent<Busy>();
            GameObject::Create("Stroke", &letter.GetTransform());
            GameObject::Create("Stroke", &letter.GetTransform());
            made.push_back(&letter);
        }
        runtime.Frame();
        state.ResumeTiming();
        for (GameObject* letter : made)
        {
            GameObject::Destroy(*letter);
        }
        runtime.Frame();
    }
    state.SetItemsProcessed(state.iterations() * letters);
}
BENCHMARK(ClearLetters)->Args({1600, 0})->Args({1600, 1})->Unit(benchmark::kMicrosecond);

/// A receiver of the raise benchmark.
struct Subscriber
{
    int Seen = 0;
    void OnValue(int v) { Seen += v; }
};

void EventRaise(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<Subscriber>> subscribers;
    Event<int> event("OnValue");
    for (std::size_t i = 0; i < count; ++i)
    {
        subscribers.push_back(std::make_unique<Subscriber>());
        event.Subscribe(subscribers.back().get(), &Subscriber::OnValue);
    }
    for (auto _ : state)
    {
        event.Raise(1);
    }
    benchmark::DoNotOptimize(subscribers.front()->Seen);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(EventRaise)->Arg(100)->Unit(benchmark::kNanosecond);

void IdleFrame(benchmark::State& state)
{
    const int components = static_cast<int>(state.range(0));
    Runtime runtime;
    runtime.SetBuildList({{"Idle", SceneOf<Idle>(components, 1)}});
    runtime.LoadSceneNow(0);
    runtime.Frame(); // the Start pass
    for (auto _ : state)
    {
        runtime.Frame();
    }
    state.SetItemsProcessed(state.iterations() * components);
}
BENCHMARK(IdleFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace engine
