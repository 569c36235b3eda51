/*
 * Runs the level components through whole frames of a scene and checks what reaches the resource
 * they share. A test adds a component to an inactive object, points its field at the resource and
 * only then activates the object, so the reference is already in place when the component is
 * enabled. Input is fed before a frame and its effect is read after it. Changes come back through
 * the resource's event, which the tests use to count saves and to follow the text.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LevelIncreaser.h"
#include "persistence/LevelTextViewer.h"
#include "persistence/RegisterPersistenceTypes.h"
#include "persistence/Resource.h"
#include "tests/persistence/PersistenceTestSupport.h"

#include <gtest/gtest.h>

namespace persistence_tests
{
namespace
{
using persistence::Resource;

/// A running scene and a resource "Coins" in a scratch data folder.
class LevelComponentsTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        // Types are registered before ContentFields looks "Resource" up by name, and the name and
        // maximum are set before OnEnable loads the asset.
        DataFolderTest::SetUp();
        persistence::RegisterPersistenceTypes();
        _runtime.SetBuildList({{"Main", nullptr}});
        _runtime.LoadSceneNow(0);
        _coins.SetName("Coins");
        // 12 is not a multiple of 5, so the third press has to be clamped: 10 + 5 = 15 becomes 12.
        ContentFields().Set(_coins, "Resource", "maximum", 12);
        _coins.OnEnable();
    }

    /// An inactive object whose component T gets `field` pointing at the resource, then is
    /// activated: the order in which content wires a scene.
    template <class T> T& Wire(const char* typeName, const char* field, engine::GameObject& go)
    {
        T& component = go.AddComponent<T>();
        // The path is not looked up: ContentFields answers every asset reference with the pointer
        // it was given, here the fixture's resource.
        ContentFields(&_coins).Set(component, typeName, field, "assets/Coins.asset.json");
        return component;
    }

    void Frame() { _runtime.Frame(1.0f / 60.0f); }

    engine::Runtime _runtime;
    Resource _coins;
};

TEST_F(LevelComponentsTest, LevelIncreaserAddsFivePerPrimaryPress)
{
    auto& go = engine::GameObject::Create("Increaser");
    go.SetActive(false);
    Wire<persistence::LevelIncreaser>("LevelIncreaser", "lp", go);
    go.SetActive(true);
    std::vector<int> raised;
    _coins.OnValueChanged.Subscribe(&raised, reinterpret_cast<const void*>(1), [&](int v) { raised.push_back(v); });

    const struct
    {
        const char* Name;
        std::function<void()> Feed;
        int Amount;
    } frames[] = {
        {"nothing", [] {}, 0},
        {"secondary button",
         [] {
             engine::InputFeed::PointerDown(1, {10, 10});
         },
         0},
        {"primary down",
         [] {
             engine::InputFeed::PointerDown(0, {10, 10});
         },
         5},
        {"held", [] {}, 5},
        {"up",
         [] {
             engine::InputFeed::PointerUp(0, {10, 10});
         },
         5},
        {"down again",
         [] {
             engine::InputFeed::PointerDown(0, {10, 10});
         },
         10},
        {"third press, clamped",
         []
         {
             // Release and press arrive within one frame and still count as a new press.
             engine::InputFeed::PointerUp(0, {10, 10});
             engine::InputFeed::PointerDown(0, {10, 10});
         },
         12},
        {"at maximum",
         []
         {
             engine::InputFeed::PointerUp(0, {10, 10});
             engine::InputFeed::PointerDown(0, {10, 10});
         },
         12},
    };
    for (const auto& frame : frames)
    {
        frame.Feed();
        Frame();
        EXPECT_EQ(_coins.Amount(), frame.Amount) << frame.Name;
    }
    EXPECT_EQ(raised, (std::vector<int>{5, 10, 12})) << "no raise (and no save) once at the maximum";

    // A second object with the same name reads the same save file. Its maximum is not set here,
    // and 12 comes back because loading does not clamp.
    Resource reloaded;
    reloaded.SetName("Coins");
    reloaded.OnEnable();
    EXPECT_EQ(reloaded.Amount(), 12) << "every press saved";
}

TEST_F(LevelComponentsTest, LevelTextViewerShowsTheAmountWhileEnabled)
{
    // Set before the viewer exists, so the first text must come from reading the amount, not from
    // an event.
    _coins.SetAmount(7);
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>("Viewer");
    go.SetActive(false);
    auto& text = go.AddComponent<engine::Text>();
    Wire<persistence::LevelTextViewer>("LevelTextViewer", "levelProgression", go);
    // Counted while the object is inactive, so that the difference after activation is the
    // viewer's own subscription.
    const std::size_t before = _coins.OnValueChanged.SubscriberCount();
    go.SetActive(true);
    EXPECT_EQ(_coins.OnValueChanged.SubscriberCount(), before + 1);

    Frame();
    EXPECT_EQ(text.GetText(), "Current level: 7") << "set once before the first frame";

    _coins.SetAmount(9);
    EXPECT_EQ(text.GetText(), "Current level: 9");
    // 9 - 100 lands on the minimum, 0.
    _coins.Decrease(100);
    EXPECT_EQ(text.GetText(), "Current level: 0");

    go.SetActive(false);
    EXPECT_EQ(_coins.OnValueChanged.SubscriberCount(), before);
    _coins.SetAmount(3);
    EXPECT_EQ(text.GetText(), "Current level: 0") << "not listening while disabled";
    go.SetActive(true);
    _coins.SetAmount(4);
    EXPECT_EQ(text.GetText(), "Current level: 4");
}
} // namespace
} // namespace persistence_tests
