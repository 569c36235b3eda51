/*
 * Checks three ways of publishing a component through a static Instance: one where the first
 * holder wins, one where the latest wins, and one that also survives scene loads. Scene builders
 * place the components, loading a scene wakes and registers them, and later frames carry out
 * pending destruction. References taken before a load or quit show whether the old object has
 * really died, while Instance shows what is registered now. Refusal and destruction are separate
 * steps: a duplicate is marked at once and removed at the end of a frame.
 */
#include "engine/core/Singleton.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticInstance.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine
{
namespace
{

// A function-local static, so the list exists on first use. It outlives a single test, which is
// why the fixture's constructor clears it.
std::vector<std::string>& Steps()
{
    static std::vector<std::string> steps;
    return steps;
}

/// A level-system-like singleton whose own creation step runs after the base step.
class Solo : public Singleton<Solo>
{
protected:
    void Awake() override
    {
        // The base step does the registration, so it has to be called, and called first. It cannot
        // stop this override: a refused copy returns here and still records its own step.
        Singleton<Solo>::Awake();
        Steps().push_back(GetGameObject().Name() + ":own creation step");
    }
};

class Latest : public StaticInstance<Latest>
{
};

/// A persistent singleton, as a scene loader that must outlive its first scene.
class Keeper : public PersistentSingleton<Keeper>
{
};

class Unrelated : public Component
{
};

/// Registers under a type it is not, which registers nothing.
class Stray : public StaticInstance<Unrelated>
{
};

/// A fresh runtime whose build list is made of the given scene builders.
class SingletonTest : public ::testing::Test
{
protected:
    SingletonTest() { Steps().clear(); }

    template <class T> static void Place(const std::string& name) { GameObject::Create(name).AddComponent<T>(); }

    void SetScenes(std::vector<std::function<void(Scene&)>> builders)
    {
        std::vector<SceneEntry> entries;
        for (auto& build : builders)
        {
            // The name is built before the entry is added, so the size is still the entry's own
            // index: the first builder becomes "Scene0", the second "Scene1".
            entries.push_back({"Scene" + std::to_string(entries.size()), std::move(build)});
        }
        _runtime.SetBuildList(std::move(entries));
    }

    /// The root of that name in the active scene, also while it is being destroyed.
    static GameObject* Find(const std::string& name)
    {
        for (GameObject* root : SceneManager::GetActiveScene().RootGameObjects())
        {
            if (root->Name() == name)
            {
                return root;
            }
        }
        return nullptr;
    }

    Runtime _runtime;
};

TEST_F(SingletonTest, SecondOfTheSameTypeInOneSceneIsDestroyedAndTheFirstStays)
{
    SetScenes({[](Scene&)
               {
                   Place<Solo>("First");
                   Place<Solo>("Second");
               }});
    _runtime.LoadSceneNow(0);
    // Taken before a frame runs, while the refused object still exists. Its reference turning
    // empty afterwards proves that the destruction was carried out.
    Ref<GameObject> first(Find("First"));
    Ref<GameObject> second(Find("Second"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Solo::Instance(), first->GetComponent<Solo>());
    EXPECT_TRUE(second->IsDestroying()) << "refused at once, destroyed at the end of the frame";
    EXPECT_FALSE(first->IsDestroying());
    EXPECT_EQ(Steps(), (std::vector<std::string>{"First:own creation step", "Second:own creation step"}))
        << "a refused copy still runs the derived creation step";

    _runtime.Frame();
    EXPECT_FALSE(second);
    ASSERT_TRUE(first);
    EXPECT_EQ(Solo::Instance(), first->GetComponent<Solo>());
}

TEST_F(SingletonTest, ReloadedSceneRegistersItsNewInstance)
{
    SetScenes({[](Scene&) { Place<Solo>("Level"); }, [](Scene&) {}});
    _runtime.LoadSceneNow(0);
    Ref<Solo> old(Solo::Instance());
    ASSERT_TRUE(old);

    // Scene 1 is empty, so nothing registers in it and Instance has to read as null instead of
    // pointing at the dead object.
    SceneManager::LoadScene(1);
    _runtime.Frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(Solo::Instance(), nullptr) << "a destroyed registration reads as empty";

    SceneManager::LoadScene(0);
    _runtime.Frame();
    ASSERT_NE(Solo::Instance(), nullptr);
    EXPECT_EQ(Solo::Instance(), Find("Level")->GetComponent<Solo>());
    EXPECT_FALSE(Solo::Instance()->GetGameObject().IsDestroying());

    // Straight from the scene to itself: the old instance dies in the unload before the new one wakes.
    Ref<Solo> previous(Solo::Instance());
    // If the new instance woke while the old one was still registered, it would be refused as a
    // duplicate and the scene would end up without a usable one.
    SceneManager::LoadScene(0);
    _runtime.Frame();
    EXPECT_FALSE(previous);
    ASSERT_NE(Solo::Instance(), nullptr);
    EXPECT_FALSE(Solo::Instance()->GetGameObject().IsDestroying());
}

TEST_F(SingletonTest, QuitClearsInstanceAndDestroysTheRegisteredObject)
{
    SetScenes({[](Scene&)
               {
                   Place<Solo>("Solo");
                   Place<Keeper>("Keeper");
               }});
    _runtime.LoadSceneNow(0);
    Ref<Solo> solo(Solo::Instance());
    Ref<Keeper> keeper(Keeper::Instance());
    ASSERT_TRUE(solo && keeper);

    // Quit empties both registrations inside the call, but the objects are merely marked; the
    // references stay valid until the next frame ends.
    Application::Quit();
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_TRUE(solo->GetGameObject().IsDestroying());
    _runtime.Frame();
    EXPECT_FALSE(solo);
    EXPECT_FALSE(keeper);
}

TEST_F(SingletonTest, StaticInstancePublishesTheLatestAndRefusesNone)
{
    SetScenes({[](Scene&)
               {
                   Place<Latest>("Older");
                   Place<Latest>("Newer");
                   Place<Stray>("Stray");
               }});
    _runtime.LoadSceneNow(0);
    // Gives a pending destruction time to happen. Finding "Older" after this frame shows that it
    // was replaced as the instance without being refused.
    _runtime.Frame();
    ASSERT_NE(Find("Older"), nullptr);
    EXPECT_EQ(Latest::Instance(), Find("Newer")->GetComponent<Latest>());
    EXPECT_EQ(StaticInstance<Unrelated>::Instance(), nullptr) << "a component that is not a T registers none";
}

TEST_F(SingletonTest, PersistentInstanceSurvivesLoadsAndRefusesTheNextScenesCopy)
{
    SetScenes({[](Scene&) { Place<Keeper>("Keeper"); }, [](Scene&) { Place<Keeper>("Keeper"); }});
    _runtime.LoadSceneNow(0);
    Ref<Keeper> first(Keeper::Instance());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetGameObject().GetScene(), &_runtime.DontDestroyOnLoadScene());

    SceneManager::LoadScene(1);
    _runtime.Frame();
    ASSERT_TRUE(first) << "survives the load";
    EXPECT_EQ(Keeper::Instance(), first.Get());
    // The persistent keeper lives outside the active scene, so the search goes through the
    // runtime. The refused copy is already left out of the result here, though its object is
    // checked only after another frame.
    std::vector<Keeper*> all = _runtime.FindObjectsOfType<Keeper>();
    ASSERT_EQ(all.size(), 1u) << "the copy of scene 1 is refused";
    EXPECT_EQ(all[0], first.Get());

    _runtime.Frame();
    EXPECT_EQ(_runtime.DontDestroyOnLoadScene().ObjectCount(), 1u) << "the refused copy is gone";
    SceneManager::LoadScene(0);
    // The first frame performs the load and wakes another copy; the second lets the refused copy
    // be removed before the final count.
    _runtime.Frame();
    _runtime.Frame();
    EXPECT_EQ(Keeper::Instance(), first.Get());
    EXPECT_EQ(_runtime.FindObjectsOfType<Keeper>().size(), 1u);
}

} // namespace
} // namespace engine
