/*
 * Feeds pointer input to a small scene and checks what a Button and the objects around it receive,
 * and in which order. Input goes into InputFeed and is handled when _scene.Frame() runs. The
 * recorders on the panel, the button and the element beside it write to one shared _log, as does
 * the click listener, so a single vector shows the order across objects. Tests of the click event
 * itself call Press or Invoke directly, without input.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/PointerRecorder.h"
#include "tests/engine/ui/UiScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
using namespace engine;
using engine::testing::PointerRecorder;
using engine::testing::UiScene;

// A component content can bind a click to by method name.
class Counter : public Component
{
public:
    // The owner's name goes into the entry so that a call on a copy can be told from one on the
    // original.
    void Bump() { Calls.push_back(GetGameObject().Name() + ":Bump"); }
    // Persistent calls find a method by this name; one not listed here, such as "Explode", is
    // reported as missing.
    static void Describe(TypeBuilder<Counter>& type) { type.Method("Bump", &Counter::Bump); }
    // Static, so entries outlast the components and the test; SetUp clears them to keep tests
    // apart.
    static std::vector<std::string> Calls;
};
std::vector<std::string> Counter::Calls;

constexpr Vector2 Centre{270, 480};

// A panel with a recorder behind a button at the centre of the screen ([-50..50]² around it),
// and a second recorder-only element "Other" to its right ([100..200] x [-50..50]).
class ButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterType<Counter>("Counter");
        RegisterType<PointerRecorder>("PointerRecorder");
        Counter::Calls.clear();
        _panel.GetGameObject().AddComponent<PointerRecorder>(&_log);
        // The Button was already added by its member initialiser, so this recorder comes after it.
        // The expected order of "listener" before "Button:Click" depends on that.
        _buttonRecorder = &_image.GetGameObject().AddComponent<PointerRecorder>(&_log);
        _other.GetGameObject().AddComponent<PointerRecorder>(&_log);
        _button.OnClick().AddListener([this] { _log.push_back("listener"); });
    }

    // Moves the pointer, passes on a press or release and runs one frame, so two calls in a row
    // put press and release in separate frames.
    void Feed(void (*feed)(int, Vector2), Vector2 at, int button = 0)
    {
        InputFeed::PointerMove(at);
        feed(button, at);
        _scene.Frame();
    }

    // Initialised in the order declared: the scene first, then each parent before its children,
    // and the Button before SetUp adds any recorder.
    UiScene _scene;
    Canvas& _canvas = _scene.AddCanvas("Canvas");
    Image& _panel = UiScene::AddImage("Panel", _canvas, {0, 0}, {500, 500});
    Image& _image = UiScene::AddImage("Button", _panel, {0, 0}, {100, 100});
    Button& _button = _image.GetGameObject().AddComponent<Button>();
    Image& _other = UiScene::AddImage("Other", _panel, {150, 0}, {100, 100});
    PointerRecorder* _buttonRecorder = nullptr;
    std::vector<std::string> _log;
};

TEST_F(ButtonTest, ClickIsDownAndUpOnTheSameElement)
{
    Feed(InputFeed::PointerDown, Centre);
    // The release is 10 units away in each direction but still inside the button's 50-unit half
    // size, so it counts as a click.
    Feed(InputFeed::PointerUp, Centre + Vector2{10, 10});
    // Button comes before the recorder on that object, so its listener runs before the recorder's click.
    EXPECT_EQ(_log, (std::vector<std::string>{"Button:Down", "Button:Up", "listener", "Button:Click"}));
}

TEST_F(ButtonTest, PressAndReleaseInOneFrameClick)
{
    // Press and release both arrive before the frame runs, and neither may be lost or swapped.
    UiScene::Click(Centre);
    _scene.Frame();
    // Button comes before the recorder on that object, so its listener runs before the recorder's click.
    EXPECT_EQ(_log, (std::vector<std::string>{"Button:Down", "Button:Up", "listener", "Button:Click"}));
}

TEST_F(ButtonTest, ReleaseElsewhereEndsThePressWithoutClick)
{
    Feed(InputFeed::PointerDown, Centre);
    // This is the centre of "Other", yet the drag and the release still go to the button that took
    // the press, and "Other" receives nothing.
    InputFeed::PointerMove(Centre + Vector2{150, 0});
    _scene.Frame();
    Feed(InputFeed::PointerUp, Centre + Vector2{150, 0});
    EXPECT_EQ(_log, (std::vector<std::string>{"Button:Down", "Button:Drag", "Button:Up"}));
}

TEST_F(ButtonTest, DragReportsMovementFromThePress)
{
    Feed(InputFeed::PointerDown, Centre);
    InputFeed::PointerMove(Centre + Vector2{5, 0});
    _scene.Frame();
    InputFeed::PointerMove(Centre + Vector2{5, 12});
    _scene.Frame();
    _scene.Frame(); // no movement, no drag
    // One press and two drags; the frame without movement adds nothing.
    ASSERT_EQ(_buttonRecorder->Received.size(), 3u);
    const PointerEventData& drag = _buttonRecorder->Received[2];
    // Delta is the step since the last drag, (0, 12), and not the whole way from the press, which
    // would be (5, 12).
    EXPECT_EQ(drag.Delta, (Vector2{0, 12}));
    EXPECT_EQ(drag.PressPosition, Centre);
    EXPECT_EQ(drag.Position, (Centre + Vector2{5, 12}));
    EXPECT_TRUE(drag.Dragging);
    EXPECT_EQ(drag.PressObject.Get(), &_image.GetGameObject());
}

TEST_F(ButtonTest, PointerOverGameObjectFollowsTheRaycastTargets)
{
    InputFeed::PointerMove(Centre);
    _scene.Frame();
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverGameObject());
    // The panel covers x 20 to 520 and y 230 to 730, so this corner point lies outside every
    // image.
    InputFeed::PointerMove({5, 5});
    _scene.Frame();
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverGameObject());
}

TEST_F(ButtonTest, NonInteractableButtonBlocksButDoesNotClick)
{
    // Only the Button's own listeners fall silent. The recorder on the same object still gets the
    // press, the release and the click.
    _button.SetInteractable(false);
    UiScene::Click(Centre);
    _scene.Frame();
    EXPECT_EQ(_log, (std::vector<std::string>{"Button:Down", "Button:Up", "Button:Click"}))
        << "the press stays on the button; its listeners are not called and the panel gets nothing";
}

TEST_F(ButtonTest, SecondaryButtonDoesNotClick)
{
    // The click event is still sent for pointer button 1 and the recorder logs it; it is the
    // Button that does not act on it.
    UiScene::Click(Centre, 1);
    _scene.Frame();
    EXPECT_EQ(_log, (std::vector<std::string>{"Button:Down", "Button:Up", "Button:Click"}));
    EXPECT_EQ(_buttonRecorder->Received.back().Button, 1);
}

TEST_F(ButtonTest, TintFollowsPressAndInteractable)
{
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    EXPECT_EQ(_image.Tint(), Color::White());
    Feed(InputFeed::PointerDown, Centre);
    EXPECT_EQ(_image.Tint(), pressed);
    Feed(InputFeed::PointerUp, Centre);
    EXPECT_EQ(_image.Tint(), Color::White());
    _button.SetInteractable(false);
    EXPECT_EQ(_image.Tint(), (Color{0.78f, 0.78f, 0.78f, 0.5f})) << "disabled";
    Feed(InputFeed::PointerDown, Centre);
    // The pressed and disabled tints share the same red, green and blue, so alpha alone tells
    // which one is applied.
    EXPECT_EQ(_image.Tint().a, 0.5f) << "a press does not tint a disabled button";
}

TEST_F(ButtonTest, PersistentListenersSurviveRemoveAllListeners)
{
    auto& target = _panel.GetGameObject().AddComponent<Counter>();
    _button.OnClick().SetPersistentCalls({{&target, "Bump"}});
    _button.Press();
    EXPECT_EQ(Counter::Calls, (std::vector<std::string>{"Panel:Bump"}));
    EXPECT_EQ(_log, (std::vector<std::string>{"listener"})) << "persistent calls first, then run-time listeners";

    _button.OnClick().RemoveAllListeners();
    // ListenerCount covers only run-time listeners: it is 0 here although the persistent call
    // remains and runs on the next Press.
    EXPECT_EQ(_button.OnClick().ListenerCount(), 0u);
    _log.clear();
    _button.Press();
    EXPECT_EQ(Counter::Calls.size(), 2u);
    EXPECT_TRUE(_log.empty());
}

TEST_F(ButtonTest, PersistentCallToAMissingMethodIsReported)
{
    LogCapture log;
    auto& target = _panel.GetGameObject().AddComponent<Counter>();
    // The missing method stands first, so the Bump entry proves that the failure does not stop the
    // calls after it.
    _button.OnClick().SetPersistentCalls({{&target, "Explode"}, {&target, "Bump"}});
    _button.Press();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no method 'Explode'"));
    EXPECT_EQ(Counter::Calls.size(), 1u) << "the other calls still run";
}

TEST_F(ButtonTest, ListenerThatDestroysTheButtonEndsTheClickCleanly)
{
    // Drops the listener from SetUp, leaving only the two that matter here, the destroying one
    // first.
    _button.OnClick().RemoveAllListeners();
    _button.OnClick().AddListener([this] { GameObject::Destroy(_image.GetGameObject()); });
    _button.OnClick().AddListener([this] { _log.push_back("second"); });
    UiScene::Click(Centre);
    _scene.Frame();
    _scene.Frame();
    EXPECT_NE(std::find(_log.begin(), _log.end(), "second"), _log.end()) << "a click calls the listeners as they stood";
    // The same point now has only the panel under it, so the panel's recorder takes the click.
    UiScene::Click(Centre);
    _scene.Frame();
    EXPECT_EQ(_log.back(), "Panel:Click") << "the destroyed button no longer takes presses";
}

TEST_F(ButtonTest, InstantiateCopiesPersistentCallsOntoTheCopy)
{
    // The counter sits on the button's own object, so it is copied along with it and the call can
    // be pointed at the new counter.
    auto& target = _image.GetGameObject().AddComponent<Counter>();
    _button.OnClick().SetPersistentCalls({{&target, "Bump"}});
    GameObject& copy = Instantiate(_image.GetGameObject(), {&_panel.GetTransform(), {}, {}});
    // Must come before Press, because Counter logs the name its object has at that moment.
    copy.SetName("Copy");
    auto* copied = copy.GetComponent<Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->OnClick().ListenerCount(), 0u) << "run-time listeners stay with the original";
    copied->Press();
    EXPECT_EQ(Counter::Calls, (std::vector<std::string>{"Copy:Bump"})) << "the call points at the copy's counter";
}

// Resolves a reference by object name to its first component, as content does.
class NameReader : public FieldReader
{
public:
    // Puts the path of the current field in front of the message, as in "/0/method: expected a
    // string", which the bad cases look for.
    [[noreturn]] void Fail(const std::string& expected) override
    {
        throw std::runtime_error(_path + ": expected " + expected);
    }
    void PushPath(const std::string& segment) override { _path += "/" + segment; }
    // Cuts from the last slash, turning "/0/method" into "/0". Pushes and pops must pair up, and a
    // segment must not contain a slash.
    void PopPath() override { _path.erase(_path.rfind('/')); }
    Object* ResolveReference(const nlohmann::json& value, const std::type_info&) override
    {
        // Takes the component at the back of the list, or null if no object has that path. Counter
        // must therefore be the last one added to the panel.
        GameObject* go = Runtime::Current()->ActiveScene().FindByPath(value.get<std::string>());
        return go != nullptr ? go->Components().back().get() : nullptr;
    }
    Asset* ResolveAsset(const std::string&, const std::type_info&) override { return nullptr; }
    Template* ResolveTemplate(const std::string&) override { return nullptr; }

private:
    std::string _path;
};

TEST_F(ButtonTest, ContentBindsClicksByMethodName)
{
    // Added after the recorder from SetUp, which makes it the component that NameReader returns
    // for "Canvas/Panel".
    _panel.GetGameObject().AddComponent<Counter>();
    ButtonClickEvent event;
    NameReader reader;
    FieldCodec<ButtonClickEvent>::Read(nlohmann::json::parse(R"([{"target": "Canvas/Panel", "method": "Bump"}])"),
                                       event, reader);
    ASSERT_EQ(event.PersistentCalls().size(), 1u);
    event.Invoke("test");
    EXPECT_EQ(Counter::Calls, (std::vector<std::string>{"Panel:Bump"}));

    struct BadCase
    {
        const char* json;
        const char* message;
    };
    const BadCase bad[] = {
        {R"([{"target": "Canvas/Panel", "method": "Explode"}])", "/0/method: expected the name of a method Counter"},
        {R"([{"target": "Canvas/Panel"}])", "/0: expected a click listener"},
        {R"([{"target": "Canvas/Panel", "method": 3}])", "/0/method: expected a string"},
        {R"({"target": "Canvas/Panel", "method": "Bump"})", "expected an array of a click listener"},
    };
    for (const auto& c : bad)
    {
        SCOPED_TRACE(c.json);
        // A throw can leave pushed segments in the reader's path, so each case starts with an
        // empty one.
        NameReader fresh;
        try
        {
            FieldCodec<ButtonClickEvent>::Read(nlohmann::json::parse(c.json), event, fresh);
            // Reached only if Read did not throw. It records the failure without throwing, so the
            // handler below is not entered.
            ADD_FAILURE() << "accepted";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
