#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>

namespace engine::test
{
namespace
{

using Lines = std::vector<std::string>;

/// A component with no frame hooks of its own.
class Quiet : public Component
{
};

/// Records its Update as "<object>:Update".
class Ticker : public Component
{
protected:
    void Update() override { HookLog::Add(GetGameObject().Name() + ":Update"); }
};

/// Has Update only through its base.
class InheritedTicker : public Ticker
{
};

/// Overrides LateUpdate in private, where no derived class can name it.
class PrivateLate : public Component
{
    void LateUpdate() override { HookLog::Add(GetGameObject().Name() + ":LateUpdate"); }
};

/// A final type, which cannot be looked into.
class SealedTicker final : public Component
{
protected:
    void Update() override { HookLog::Add(GetGameObject().Name() + ":Update"); }
};

static_assert(!detail::FrameHookProbe<Quiet>::OverridesUpdate());
static_assert(!detail::FrameHookProbe<Quiet>::OverridesLateUpdate());
static_assert(detail::FrameHookProbe<Ticker>::OverridesUpdate());
static_assert(!detail::FrameHookProbe<Ticker>::OverridesLateUpdate());
static_assert(detail::FrameHookProbe<InheritedTicker>::OverridesUpdate());
static_assert(detail::FrameHookProbe<PrivateLate>::OverridesLateUpdate());

class FrameHookTest : public CoreTest
{
protected:
    FrameHookTest() { RegisterType<InheritedTicker>("InheritedTicker"); }
};

// However a component is made, a type that has a frame hook gets it every frame.
TEST_F(FrameHookTest, EveryKindOfComponentWithAHookGetsIt)
{
    GameObject::Create("Plain").AddComponent<Quiet>();
    GameObject::Create("Direct").AddComponent<Ticker>();
    GameObject::Create("Inherited").AddComponent<InheritedTicker>();
    GameObject::Create("Private").AddComponent<PrivateLate>();
    GameObject::Create("Sealed").AddComponent<SealedTicker>();
    GameObject::Create("Made").AddComponent(std::make_unique<Ticker>());
    GameObject::Create("Registered").AddComponent(TypeRegistry::Find("InheritedTicker")->CreateAs<Component>());
    _runtime.Frame();
    HookLog::Clear();
    _runtime.Frame();
    EXPECT_EQ(HookLog::Lines(), (Lines{"Direct:Update", "Inherited:Update", "Sealed:Update", "Made:Update",
                                       "Registered:Update", "Private:LateUpdate"}));
}

// Objects keep their creation order, also when one gets its first hook after later objects did,
// and objects kept across a load go on after it.
TEST_F(FrameHookTest, ObjectsThatGainAHookKeepTheirPlace)
{
    SetScenes({[](Scene&) {}, [](Scene&) { GameObject::Create("New").AddComponent<Ticker>(); }});
    _runtime.LoadSceneNow(0);
    GameObject& first = GameObject::Create("First");
    GameObject::Create("Second").AddComponent<Ticker>();
    GameObject& kept = GameObject::Create("Kept");
    _runtime.Frame();
    first.AddComponent<Ticker>();
    kept.AddComponent<Ticker>();
    GameObject::DontDestroyOnLoad(kept);
    _runtime.Frame();
    HookLog::Clear();
    _runtime.Frame();
    EXPECT_EQ(HookLog::Lines(), (Lines{"Kept:Update", "First:Update", "Second:Update"}));

    SceneManager::LoadScene(1);
    _runtime.Frame();
    HookLog::Clear();
    _runtime.Frame();
    EXPECT_EQ(HookLog::Lines(), (Lines{"Kept:Update", "New:Update"}));
}

} // namespace
} // namespace engine::test
