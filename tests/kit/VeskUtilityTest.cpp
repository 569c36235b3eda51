/*
 * Checks a set of helpers: rich-text tags, development logging, the kept main camera, the world
 * position of a canvas element, and joystick directions turned by the camera. The groups don't
 * depend on each other, and several run a table of cases through one test body. The markup cases
 * need no scene, while the rest use the fixture's runtime and its captured log. The switch for
 * development logging is global, so tests change it through DevelopmentLog, which restores it. The
 * last tests cover missing components, where the helpers log an error and return a neutral result.
 */
#include "kit/utils/VeskUtility.h"

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/input/JoystickMovement.h"
#include "kit/utils/DebugExamples.h"
#include "kit/utils/Helpers.h"
#include "tests/kit/KitFixture.h"

#include <functional>
#include <vector>

namespace kit::test
{
namespace
{
using engine::GameObject;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;

struct MarkupCase
{
    const char* name;
    // The marked text is computed while the table is built, before a fixture exists, so the tag
    // functions must work without a runtime.
    std::string marked, expected;
};

class Markup : public ::testing::TestWithParam<MarkupCase>
{
};

TEST_P(Markup, WrapsTheTextInItsTags)
{
    EXPECT_EQ(GetParam().marked, GetParam().expected);
}

// Color puts a space after its opening tag even when the text is empty, while Bold and Italic add
// none. Nested calls wrap from the inside out, so the outer call's tag comes first.
INSTANTIATE_TEST_SUITE_P(
    VeskUtility, Markup,
    ::testing::Values(MarkupCase{"ColorKeepsTheSpaceAfterItsTag", VeskUtility::Color("Vesk", "yellow"),
                                 "<color=yellow> Vesk</color>"},
                      MarkupCase{"ColorOfNothing", VeskUtility::Color("", "red"), "<color=red> </color>"},
                      MarkupCase{"Bold", VeskUtility::Bold("Vesk!"), "<b>Vesk!</b>"},
                      MarkupCase{"Italic", VeskUtility::Italic("Vesk"), "<i>Vesk</i>"},
                      MarkupCase{"Nested", VeskUtility::Bold(VeskUtility::Italic("x")), "<b><i>x</i></b>"}),
    CaseName{});

/// Turns development logging on or off for one test and puts it back afterwards.
class DevelopmentLog
{
public:
    // The old value is saved before it is overwritten, so nested or repeated use in one test ends
    // with the setting it began with.
    explicit DevelopmentLog(bool on) : _was(VeskUtility::DevelopmentLogging())
    {
        VeskUtility::SetDevelopmentLogging(on);
    }
    ~DevelopmentLog() { VeskUtility::SetDevelopmentLogging(_was); }

private:
    bool _was;
};

struct LogCase
{
    const char* name;
    // Takes the object as a parameter because the table is built before the test creates the
    // crate.
    std::function<void(const engine::Object&)> log;
    LogLevel level;
    std::string text;
};

class Logging : public KitFixture, public ::testing::WithParamInterface<LogCase>
{
};

TEST_P(Logging, WritesKindPrefixMessageAndObjectWhileDevelopmentLoggingIsOn)
{
    const LogCase& c = GetParam();
    GameObject& about = Make("Crate");
    {
        // The inner block limits the switch to this one call, and its end puts the former setting
        // back before the second half turns logging off.
        DevelopmentLog on(true);
        c.log(about);
    }
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_EQ(_log.Lines()[0].Level, c.level);
    EXPECT_EQ(_log.Lines()[0].Text, c.text);

    _log.Clear();
    DevelopmentLog off(false);
    c.log(about);
    EXPECT_TRUE(_log.Lines().empty()) << "the shipped build writes nothing";
}

// The name of the object follows the message in square brackets, and a number is written as text.
// Success and error messages get a coloured mark in front, but only LogError changes the level;
// LogSuccess stays at Info.
INSTANTIATE_TEST_SUITE_P(
    VeskUtility, Logging,
    ::testing::Values(
        LogCase{"Log", [](const engine::Object& o) { VeskUtility::Log(o, "hello"); }, LogLevel::Info, "hello [Crate]"},
        LogCase{"LogANumber", [](const engine::Object& o) { VeskUtility::Log(o, 42); }, LogLevel::Info, "42 [Crate]"},
        LogCase{"LogSuccess", [](const engine::Object& o) { VeskUtility::LogSuccess(o, "done"); }, LogLevel::Info,
                "<color=green> ♥ ♥ </color>done [Crate]"},
        LogCase{"LogError", [](const engine::Object& o) { VeskUtility::LogError(o, "broken"); }, LogLevel::Error,
                "<color=red> ⁉ </color>broken [Crate]"}),
    CaseName{});

class VeskUtilityScene : public KitFixture
{
protected:
    // Leaves out the levels, so a test can compare the whole log with a list of texts, order and
    // number included.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& line : _log.Lines())
        {
            texts.push_back(line.Text);
        }
        return texts;
    }
};

TEST_F(VeskUtilityScene, DebugExamplesLogsSixLinesInOrderBeforeItsFirstFrame)
{
    DevelopmentLog on(true);
    Make("Examples").AddComponent<DebugExamples>();
    // Adding the component writes nothing yet; the six lines come while the first frame runs.
    EXPECT_TRUE(_log.Lines().empty());
    Frames(1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "<color=green> ♥ ♥ </color>Vesk forever! [Examples]",
                           "<color=red> ⁉ </color><i>Vesk forever!</i> [Examples]",
                           "<color=blue> Forever</color><color=orange> Vesk!</color> [Examples]",
                           "<b>Vesk!</b> [Examples]",
                           "<i>Vesk</i> [Examples]",
                           "<color=yellow> Vesk</color> [Examples]",
                       }));
    EXPECT_EQ(_log.Lines()[1].Level, LogLevel::Error);
    Frames(3);
    EXPECT_EQ(_log.Lines().size(), 6u) << "its every-frame step does nothing";
}

TEST_F(VeskUtilityScene, CameraIsLookedUpOnceAndAgainWhenTheKeptOneIsGone)
{
    // Finding no camera must not be remembered as the answer, since the next call has to find the
    // camera added in between.
    EXPECT_EQ(VeskUtility::Camera(), nullptr);
    GameObject& first = Make("First");
    auto& firstCamera = first.AddComponent<engine::Camera>();
    EXPECT_EQ(VeskUtility::Camera(), &firstCamera);

    auto& secondCamera = Make("Second").AddComponent<engine::Camera>();
    // With the first camera disabled and a second one enabled, getting the first back shows that
    // the kept one is returned without a new search.
    first.GetComponent<engine::Camera>()->SetEnabled(false);
    EXPECT_EQ(VeskUtility::Camera(), &firstCamera) << "kept while it exists";

    GameObject::Destroy(first);
    // The destruction has taken effect after this frame, so the kept camera counts as gone and the
    // next call searches again.
    Frames(1);
    EXPECT_EQ(VeskUtility::Camera(), &secondCamera);
}

struct CanvasCase
{
    const char* name;
    Vector2 screen;        // where the element stands
    Vector3 elementTurn;   // Euler degrees of the element
    Vector2 expectedWorld; // with a camera 20 units wide over 540 x 960, centred on the origin
};

class CanvasElementWorldPosition : public KitFixture, public ::testing::WithParamInterface<CanvasCase>
{
};

TEST_P(CanvasElementWorldPosition, ProjectsTheElementThroughTheMainCamera)
{
    const CanvasCase& c = GetParam();
    // 20 units over 540 pixels make 27 pixels to a unit, in height as well as in width.
    Make("Camera", {0.0f, 0.0f, -10.0f}).AddComponent<engine::Camera>().SetWorldWidth(20.0f);
    GameObject& element = GameObject::CreateWith<engine::RectTransform>("Element");
    // The element's position is given in screen pixels, with no canvas above it to scale it.
    element.GetTransform().SetPosition({c.screen.x, c.screen.y, 0.0f});
    element.GetTransform().SetEulerAngles(c.elementTurn);
    // The cast holds because CreateWith gave the object a RectTransform as its transform.
    auto& rect = static_cast<engine::RectTransform&>(element.GetTransform());
    EXPECT_TRUE(Near(Helpers::GetWorldPositionOfCanvasElement(rect), c.expectedWorld, 1e-3f));
}

// The corner lies 270 pixels right of the centre and 480 above it, which is 270 / 27 = 10 and 480
// / 27 = 17.78 units. Turned by 90 degrees, the element's plane runs along the line of sight and
// is never met, so the result is zero. That case uses the corner because at the centre zero would
// also be the right projection.
INSTANTIATE_TEST_SUITE_P(VeskUtility, CanvasElementWorldPosition,
                         ::testing::Values(CanvasCase{"ScreenCentre", {270, 480}, {0, 0, 0}, {0, 0}},
                                           CanvasCase{
                                               "TopRightCorner", {540, 960}, {0, 0, 0}, {10, 960.0f / 27.0f / 2}},
                                           CanvasCase{"TurnedEdgeOnMeetsNothing", {540, 960}, {0, 90, 0}, {0, 0}}),
                         CaseName{});

struct JoystickCase
{
    const char* name;
    Vector2 stick;
    float cameraHeading;
    // A direction on the ground: x is world x, and y stands for world z.
    Vector2 expected;
};

class JoystickInput : public KitFixture, public ::testing::WithParamInterface<JoystickCase>
{
};

TEST_P(JoystickInput, TurnsTheStickByTheCameraHeadingAndFacesThePlayerThatWay)
{
    const JoystickCase& c = GetParam();
    GameObject& camera = Make("Camera");
    camera.AddComponent<engine::Camera>();
    camera.GetTransform().SetEulerAngles({0.0f, c.cameraHeading, 0.0f});
    Make("Joystick").AddComponent<JoystickMovement>().joystickVector = c.stick;
    engine::Transform& player = Make("Player").GetTransform();

    Vector2 direction = VeskUtility::VeskJoystickInput(player, false);
    EXPECT_TRUE(Near(direction, c.expected, 1e-4f));
    // The sticks in the table all have length 1, and turning by the heading must not change it.
    EXPECT_NEAR(direction.Magnitude(), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(player.Rotation() * Vector3{0, 0, 1}, {0, 0, 1})) << "not turned without canRotate";

    VeskUtility::VeskJoystickInput(player, true);
    // The player's forward axis has to point along the returned direction, with y of the direction
    // used as z and no tilt up or down.
    EXPECT_TRUE(Near(player.Rotation() * Vector3{0, 0, 1}, {c.expected.x, 0.0f, c.expected.y}, 1e-4f));
}

// A heading h turns the stick clockwise as seen from above: x becomes x * cos h + y * sin h, and y
// becomes y * cos h - x * sin h. For the stick (1, 0) at 45 degrees that gives 0.707 and -0.707,
// and at 180 degrees both signs flip.
INSTANTIATE_TEST_SUITE_P(
    VeskUtility, JoystickInput,
    ::testing::Values(JoystickCase{"UpIsWorldForward", {0, 1}, 0, {0, 1}},
                      JoystickCase{"RightIsWorldRight", {1, 0}, 0, {1, 0}},
                      JoystickCase{"UpUnderACameraTurnedNinety", {0, 1}, 90, {1, 0}},
                      JoystickCase{"RightUnderACameraTurnedFortyFive", {1, 0}, 45, {0.70710678f, -0.70710678f}},
                      JoystickCase{"DiagonalUnderACameraTurnedAround", {0.6f, 0.8f}, 180, {-0.6f, -0.8f}}),
    CaseName{});

TEST_F(VeskUtilityScene, IdleJoystickGivesNoDirectionAndLeavesThePlayerAlone)
{
    Make("Joystick").AddComponent<JoystickMovement>();
    engine::Transform& player = Make("Player").GetTransform();
    // The heading of 30 degrees would be lost if the player were turned towards a zero direction,
    // so it must survive even with canRotate set.
    player.SetEulerAngles({0.0f, 30.0f, 0.0f});
    EXPECT_EQ(VeskUtility::VeskJoystickInput(player, true), Vector2{});
    EXPECT_NEAR(player.EulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(VeskUtilityScene, NoJoystickIsAnErrorAndNoDirection)
{
    engine::Transform& player = Make("Player").GetTransform();
    // Without a joystick the call still returns, with a zero direction that callers can't tell
    // from an idle stick; only the log shows the difference.
    EXPECT_EQ(VeskUtility::VeskJoystickInput(player, true), Vector2{});
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "JoystickMovement component is not assigned in the joystick template"));
}

TEST_F(VeskUtilityScene, InputOperationsWithoutAnInputManagerReportItAndChangeNothing)
{
    engine::Transform& player = Make("Player", {1.0f, 2.0f, 3.0f}).GetTransform();
    // The helper returns a position rather than a movement, so without input it has to hand back
    // the current one, or a caller that assigns the result would move the player.
    EXPECT_EQ(VeskUtility::HoldToMoveHorizontalInput(player, -3.0f, 3.0f, 30.0f), (Vector3{1.0f, 2.0f, 3.0f}));
    VeskUtility::SwipeToMoveInput(player, 3.0f, 0.2f, 2, 2);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "HoldToMoveHorizontalInput: no InputManagerExample"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "SwipeToMoveInput: no InputManagerExample"));
}

} // namespace
} // namespace kit::test
