#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>

namespace engine::test
{
namespace
{

using Names = std::vector<std::string>;

class Shape : public Component
{
};
class Round : public Shape
{
};
class Ball : public Round
{
};
class Plain : public Component
{
};
/// An interface beside Component, and a component that has it before its Component base, so
/// that the component's Component part does not start where the object does.
class Marked
{
public:
    virtual ~Marked() = default;
    int Mark = 7;
};
class MarkedShape : public Marked, public Shape
{
};

template <class T> struct Kind
{
};

/// The name a kind goes by in a failure message.
template <class T> std::string KindName()
{
    return TypeRegistry::NameOf(typeid(T));
}

/// What the lookups must agree with: every object of the loaded scenes in scene order, kept
/// scene first, skipping those being destroyed or inactive in the hierarchy, and every
/// component on them that dynamic_cast calls a T.
template <class T> std::vector<T*> WalkedAll(Runtime& runtime)
{
    std::vector<T*> out;
    for (Scene* scene : {&runtime.DontDestroyOnLoadScene(), &runtime.ActiveScene()})
    {
        for (GameObject* object : scene->AllGameObjects())
        {
            if (object->IsDestroying() || !object->ActiveInHierarchy())
            {
                continue;
            }
            for (const auto& component : object->Components())
            {
                if (auto* t = dynamic_cast<T*>(component.get()))
                {
                    out.push_back(t);
                }
            }
        }
    }
    return out;
}

template <class T> Names NamesOf(const std::vector<T*>& found)
{
    Names names;
    for (T* t : found)
    {
        names.push_back(dynamic_cast<Component*>(t)->GetGameObject().Name());
    }
    return names;
}

class ComponentLookupTest : public CoreTest
{
protected:
    ComponentLookupTest()
    {
        RegisterType<Shape>("Shape");
        RegisterType<Round>("Round");
        RegisterType<Ball>("Ball");
        RegisterType<Plain>("Plain");
        RegisterType<MarkedShape>("MarkedShape");
    }

    /// FindObjectsOfType<T> gives what the walk gives, in the same order.
    template <class T> void ExpectFoundAsWalked(const std::string& when)
    {
        EXPECT_EQ(_runtime.FindObjectsOfType<T>(), WalkedAll<T>(_runtime)) << KindName<T>() << " " << when;
    }
    void ExpectAllKindsAsWalked(const std::string& when)
    {
        ExpectFoundAsWalked<Component>(when);
        ExpectFoundAsWalked<Transform>(when);
        ExpectFoundAsWalked<Shape>(when);
        ExpectFoundAsWalked<Round>(when);
        ExpectFoundAsWalked<Ball>(when);
        ExpectFoundAsWalked<Plain>(when);
        ExpectFoundAsWalked<Marked>(when);
        ExpectFoundAsWalked<MarkedShape>(when);
    }
};

/// Every lookup of every kind on every component, the kinds asked in one order and then the
/// other, so that each answer is both learnt and remembered: all must be what dynamic_cast says,
/// pointer for pointer (the Component part of a MarkedShape lies inside it, not at its start).
TEST_F(ComponentLookupTest, CastsAgreeWithDynamicCastWhicheverKindIsAskedFirst)
{
    GameObject& object = GameObject::Create("Mixed");
    object.AddComponent<Plain>();
    object.AddComponent<Ball>();
    object.AddComponent<MarkedShape>();
    object.AddComponent<Round>();
    object.AddComponent<Shape>();
    auto check = [&]<class T>(Kind<T>)
    {
        for (const auto& component : object.Components())
        {
            const Component* constant = component.get();
            EXPECT_EQ(ComponentCast<T>(component.get()), dynamic_cast<T*>(component.get()))
                << KindName<T>() << " of " << TypeRegistry::NameOf(typeid(*constant));
            EXPECT_EQ(ComponentCast<T>(constant), dynamic_cast<const T*>(constant));
        }
        std::vector<T*> all;
        object.GetComponents(all);
        EXPECT_EQ(all, WalkedAll<T>(_runtime)) << KindName<T>();
    };
    for (int round = 0; round < 2; ++round)
    {
        check(Kind<Ball>{});
        check(Kind<Round>{});
        check(Kind<Shape>{});
        check(Kind<Plain>{});
        check(Kind<MarkedShape>{});
    }
    check(Kind<Component>{});
    EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
    ASSERT_NE(object.GetComponent<Marked>(), nullptr);
    EXPECT_EQ(object.GetComponent<Marked>()->Mark, 7) << "the cross cast reaches the interface's own data";
    EXPECT_EQ(object.GetComponent<Round>(), dynamic_cast<Round*>(object.Components()[2].get()))
        << "the first Round in component order is the Ball";
}

// The lookups look at the index at the time of each call: objects that are made, destroyed,
// deactivated, moved or given and stripped of components during a frame count as they stand.
TEST_F(ComponentLookupTest, FindObjectsOfTypeFollowsChangesMadeDuringTheFrame)
{
    SetScenes({[](Scene& scene)
               {
                   GameObject& a = scene.CreateGameObject("A");
                   a.AddComponent<Shape>();
                   scene.CreateGameObject("A1", &a.GetTransform()).AddComponent<Ball>();
                   scene.CreateGameObject("B").AddComponent<Plain>();
               },
               [](Scene& scene) { scene.CreateGameObject("C").AddComponent<Round>(); }});
    _runtime.LoadSceneNow(0);
    Template crate("Crate");
    GameObject& stored = crate.Store().CreateGameObject("Crate");
    stored.AddComponent<Ball>();
    stored.AddComponent<MarkedShape>();
    ExpectAllKindsAsWalked("after the load");
    EXPECT_EQ(NamesOf(_runtime.FindObjectsOfType<Shape>()), (Names{"A", "A1"})) << "a template's objects are not found";

    GameObject& a = *_runtime.ActiveScene().FindByPath("A");
    GameObject& b = *_runtime.ActiveScene().FindByPath("B");
    Recorder& driver = AddRecorded("Driver");
    std::vector<std::pair<std::string, Names>> seen;
    auto look = [&](const std::string& step)
    {
        ExpectAllKindsAsWalked(step);
        seen.emplace_back(step, NamesOf(_runtime.FindObjectsOfType<Shape>()));
    };
    driver.Do["Update"] = [&](Recorder&)
    {
        driver.Do["Update"] = nullptr;
        GameObject& early = GameObject::Create("Early");
        Instantiate(crate);
        look("made");
        a.SetActive(false);
        look("deactivated");
        early.AddComponent<Round>();
        b.AddComponent<Ball>();
        look("given");
        a.SetActive(true);
        GameObject::Destroy(*_runtime.ActiveScene().FindByPath("Crate(Clone)"));
        look("destroyed");
        Component::Destroy(*a.GetComponent<Shape>());
        look("component destroyed");
        GameObject::DontDestroyOnLoad(b);
        look("kept");
    };
    _runtime.Frame();
    using Step = std::pair<std::string, Names>;
    EXPECT_EQ(seen, (std::vector<Step>{
                        {"made", {"A", "A1", "Crate(Clone)", "Crate(Clone)"}},
                        {"deactivated", {"Crate(Clone)", "Crate(Clone)"}},
                        {"given", {"B", "Early", "Crate(Clone)", "Crate(Clone)"}},
                        {"destroyed", {"A", "A1", "B", "Early"}},
                        // Destroying a component takes effect at the end of the frame.
                        {"component destroyed", {"A", "A1", "B", "Early"}},
                        // A kept object moves to the kept scene, which comes first.
                        {"kept", {"B", "A", "A1", "Early"}},
                    }));
    ExpectAllKindsAsWalked("after the frame");
    EXPECT_EQ(NamesOf(_runtime.FindObjectsOfType<Shape>()), (Names{"B", "A1", "Early"}));

    SceneManager::LoadScene(1);
    _runtime.Frame();
    ExpectAllKindsAsWalked("after the next load");
    EXPECT_EQ(NamesOf(_runtime.FindObjectsOfType<Shape>()), (Names{"B", "C"}));
    EXPECT_EQ(NamesOf(_runtime.FindObjectsOfType<Marked>()), Names{}) << "the stored MarkedShape is never found";
}

} // namespace
} // namespace engine::test
