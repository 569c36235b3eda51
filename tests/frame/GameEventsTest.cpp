/*
 * Checks event assets through the objects that use them: EventResult colours its material on a
 * raise, ClickMe raises on a press, and a subclass of BaseGameEventSO<int> covers events with an
 * argument. Each test loads an empty scene, and the asset tests then wire their objects to the
 * fixture's asset and raise it directly or by a tap. Handlers run inside the raise, so the results
 * are read at once, without running a frame.
 */
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/PointerEventData.h"
#include "frame/BaseGameEventSO.h"
#include "frame/ClickMe.h"
#include "frame/EventResult.h"
#include "frame/GameEventsSO.h"
#include "tests/frame/FrameFixture.h"

namespace frame::test
{
namespace
{

const engine::Color Red{1, 0, 0, 1};
const engine::Color Green{0, 1, 0, 1};
const engine::Color Blue{0, 0, 1, 1};

class GameEventsTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        SetScenes({[] {}});
        Load(0);
    }

    // Returns a listener that is active and subscribed. With renderer false the object gets no
    // MeshRenderer, so ColourOf cannot be used on it.
    EventResult& Listener(const std::string& name, std::vector<engine::Color> colours, bool renderer = true)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        if (renderer)
        {
            object.AddComponent<engine::MeshRenderer>();
        }
        object.SetActive(false); // subscribes when enabled, with its asset set
        auto& result = object.AddComponent<EventResult>();
        _fields.SetRef(result, "OnVeskUp", &_asset);
        result.rnd = std::move(colours);
        object.SetActive(true);
        return result;
    }
    static engine::Color ColourOf(const EventResult& result)
    {
        return result.GetComponent<engine::MeshRenderer>()->GetMaterial().Color;
    }
    static void Tap(ClickMe& target)
    {
        engine::PointerEventData press;
        target.OnPointerDown(press);
    }

    // Shared by the listeners and raisers of one test; the test framework builds a new fixture per
    // test, so no subscriber carries over.
    GameEventsSO _asset;
};

TEST_F(GameEventsTest, TwoListenersOnOneAssetEachFollowTheirOwnColours)
{
    EventResult& first = Listener("First", {Red, Green, Blue});
    EventResult& second = Listener("Second", {Blue, Red});
    // The colour follows the number of earlier raises modulo the list size. On the third raise
    // that number is 2: three colours give entry 2, two colours give 2 % 2 = 0, and both entries
    // are Blue.
    _asset.InvokeEvent();
    EXPECT_EQ(ColourOf(first), Red);
    EXPECT_EQ(ColourOf(second), Blue);
    _asset.InvokeEvent();
    _asset.InvokeEvent();
    EXPECT_EQ(ColourOf(first), Blue);
    EXPECT_EQ(ColourOf(second), Blue) << "two colours wrap around";
    _asset.InvokeEvent();
    EXPECT_EQ(ColourOf(first), Red) << "the fourth raise is the first colour again";
    EXPECT_EQ(first.CurrentIndex(), 4);
}

TEST_F(GameEventsTest, AListenerDisabledAndEnabledAgainContinuesWhereItStopped)
{
    EventResult& result = Listener("Result", {Red, Green, Blue});
    _asset.InvokeEvent();
    result.GetGameObject().SetActive(false);
    _asset.InvokeEvent();
    EXPECT_EQ(result.CurrentIndex(), 1) << "a disabled listener is not called";
    EXPECT_FALSE(_asset.GameEvent.HasSubscribers());
    result.GetGameObject().SetActive(true);
    // The index stayed at 1 while disabled, so this raise picks Green; had the missed raise
    // counted, it would be Blue. The single subscriber shows that enabling again does not
    // subscribe twice.
    _asset.InvokeEvent();
    EXPECT_EQ(ColourOf(result), Green);
    EXPECT_EQ(_asset.GameEvent.SubscriberCount(), 1u);
}

TEST_F(GameEventsTest, ListenersWithoutColoursOrRendererChangeNothing)
{
    EventResult& noColours = Listener("NoColours", {});
    EventResult& noRenderer = Listener("NoRenderer", {Red}, false);
    _asset.InvokeEvent();
    EXPECT_EQ(noColours.CurrentIndex(), 0);
    EXPECT_EQ(ColourOf(noColours), engine::Color::White());
    EXPECT_EQ(noRenderer.CurrentIndex(), 0);
}

TEST_F(GameEventsTest, TappingClickMeRaisesTheEventAndShrinksByATenthEachTime)
{
    EventResult& result = Listener("Result", {Red, Green});
    engine::GameObject& object = engine::GameObject::Create("Button");
    object.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto& click = object.AddComponent<ClickMe>();
    _fields.SetRef(click, "OnVeskUp", &_asset);
    Tap(click);
    Tap(click);
    Tap(click);
    EXPECT_EQ(result.CurrentIndex(), 3);
    // Each tap multiplies the scale by 0.9, and 0.9 * 0.9 * 0.9 = 0.729, so a side of 2 ends at
    // 1.458.
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 2.0f * 0.729f, 1e-5f);
    EXPECT_NEAR(object.GetTransform().LocalScale().z, 2.0f * 0.729f, 1e-5f);
}

TEST_F(GameEventsTest, ClickMeWithoutAnAssetChangesNothing)
{
    auto& click = engine::GameObject::Create("Button").AddComponent<ClickMe>();
    Tap(click);
    EXPECT_EQ(click.GetTransform().LocalScale(), engine::Vector3::One());
}

/// An event with an argument that doubles what it passes on.
class DoublingEvent : public BaseGameEventSO<int>
{
public:
    void InvokeEvent(int t) override { BaseGameEventSO<int>::InvokeEvent(2 * t); }
};

TEST_F(GameEventsTest, AnEventWithAnArgumentPassesItThroughItsOwnRaise)
{
    DoublingEvent event;
    std::vector<int> seen;
    event.GameEvent.Subscribe(this, &seen, [&seen](int v) { seen.push_back(v); });
    // Raising through the base reference must still reach the override, which turns 21 into 42;
    // without virtual dispatch the subscriber would see 21.
    BaseGameEventSO<int>& base = event;
    base.InvokeEvent(21);
    EXPECT_EQ(seen, std::vector<int>{42});
}

} // namespace
} // namespace frame::test
