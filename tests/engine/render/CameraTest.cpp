/*
 * Checks the camera's arithmetic: world points to screen pixels and back, the choice of main
 * camera, the world rectangle the screen shows, and the shake after a punch. The mapping tests set
 * the screen size, place a camera through its transform and give it a world width, then compare
 * its answers with worked numbers. Their screen result goes back through ScreenToWorld, so the two
 * conversions must undo each other. The fixtures share one base that loads an empty scene, and the
 * tests add the cameras themselves.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
using namespace engine;

struct ViewCase
{
    const char* Name;
    int screenWidth;
    int screenHeight;
    float worldWidth;
    Vector3 eye;
    float pixelsPerUnit;
    float orthographicSize;
    Vector3 world;
    Vector3 screen;
};

// The scene has no builder, so it starts without a camera and the one a test adds is the one
// Camera::Main finds. GoogleTest makes a new fixture for each test, so objects from one test's
// runtime don't carry over to the next.
class CameraScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The build list comes before the load, because index 0 refers to its first entry.
        _runtime.SetBuildList({{"View", nullptr}});
        _runtime.LoadSceneNow(0);
    }
    Runtime _runtime;
};

class CameraTest : public CameraScene, public ::testing::WithParamInterface<ViewCase>
{
};

TEST_P(CameraTest, WorldWidthFitsTheScreenWidth)
{
    const ViewCase& c = GetParam();
    InputFeed::SetScreenSize(c.screenWidth, c.screenHeight);
    auto& go = GameObject::Create("Camera");
    go.GetTransform().SetPosition(c.eye);
    auto& camera = go.AddComponent<Camera>();
    camera.SetWorldWidth(c.worldWidth);
    EXPECT_EQ(Camera::Main(), &camera);
    // Pixels per unit is screen width over world width, 540 / 10 = 54. The orthographic size is
    // half the screen height in world units, 960 / (2 * 54) = 8.89.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), c.pixelsPerUnit);
    EXPECT_NEAR(camera.OrthographicSize(), c.orthographicSize, 1e-4f);
    // A point lands at the screen centre plus its offset from the eye times the scale. For the eye
    // (2, 3, -10) and the point (3, 3, 1) at 108 pixels per unit, x = 540 + 1 * 108 = 648, y = 960
    // and z = 1 + 10 = 11.
    Vector3 screen = camera.WorldToScreen(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(screen.z, c.screen.z, 1e-3f);
    // The z of the screen point is the depth from the eye, and the way back needs it: depth 11
    // from an eye at z = -10 gives world z = 1 again.
    Vector3 back = camera.ScreenToWorld(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
    EXPECT_NEAR(back.y, c.world.y, 1e-3f);
    EXPECT_NEAR(back.z, c.world.z, 1e-3f);
}

// Doubling both screen sides doubles the pixels per unit but leaves the orthographic size alone:
// 1920 / 216 equals 960 / 108. Doubling the world width halves the scale and doubles the size.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraTest,
    ::testing::Values(
        ViewCase{"CentreOfAPhoneScreen", 540, 960, 10, {0, 0, -10}, 54, 960 / 108.0f, {0, 0, 0}, {270, 480, 10}},
        ViewCase{"TopLeftCorner", 540, 960, 10, {0, 0, -10}, 54, 960 / 108.0f, {-5, 8.8888889f, 0}, {0, 960, 10}},
        ViewCase{"DoubleResolutionMovedEye", 1080, 1920, 10, {2, 3, -10}, 108, 960 / 108.0f, {3, 3, 1}, {648, 960, 11}},
        ViewCase{"WiderWorld", 540, 960, 20, {0, 0, -10}, 27, 960 / 54.0f, {1, -1, 0}, {297, 453, 10}}),
    [](const auto& p) { return std::string(p.param.Name); });

struct TopDownCase
{
    const char* name;
    float heading;  // the camera's y angle
    Vector3 world;  // seen by a camera at (1, 10, 2) over 540 x 960 px, 10 units wide
    Vector3 screen; // x and y in pixels; z the depth below the camera
};

class TopDownView : public CameraScene, public ::testing::WithParamInterface<TopDownCase>
{
};

TEST_P(TopDownView, ShowsTheGroundWithTheHeadingUp)
{
    const TopDownCase& c = GetParam();
    InputFeed::SetScreenSize(540, 960);
    auto& go = GameObject::Create("Camera");
    go.GetTransform().SetPosition({1.0f, 10.0f, 2.0f});
    go.GetTransform().SetEulerAngles({0.0f, c.heading, 0.0f});
    auto& camera = go.AddComponent<Camera>();
    camera.SetWorldWidth(10.0f);
    // From here the ground axes x and z span the screen and y becomes depth. A point at height 3
    // under a camera at height 10 has z = 7.
    camera.SetView(CameraView::TopDown);
    Vector3 screen = camera.WorldToScreen(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(screen.z, c.screen.z, 1e-3f);
    Vector3 back = camera.ScreenToWorld(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
    EXPECT_NEAR(back.y, c.world.y, 1e-3f);
    EXPECT_NEAR(back.z, c.world.z, 1e-3f);
}

// With heading 90 the camera's forward is world +x. The point (3, 0, 2) is 2 units that way, so it
// shows 2 * 54 = 108 pixels above the centre, at 588. World -z is then to the right, so (1, 0, 0)
// shows at x = 270 + 108 = 378.
INSTANTIATE_TEST_SUITE_P(
    Views, TopDownView,
    ::testing::Values(TopDownCase{"UnderTheCamera", 0, {1, 0, 2}, {270, 480, 10}},
                      TopDownCase{"ForwardIsUp", 0, {1, 3, 4}, {270, 588, 7}},
                      TopDownCase{"RightIsRight", 0, {3, 0, 2}, {378, 480, 10}},
                      TopDownCase{"TurnedNinetyWorldXIsUp", 90, {3, 0, 2}, {270, 588, 10}},
                      TopDownCase{"TurnedNinetyWorldMinusZIsRight", 90, {1, 0, 0}, {378, 480, 10}}),
    [](const ::testing::TestParamInfo<TopDownCase>& param) { return std::string(param.param.name); });

TEST_F(CameraScene, TopDownPoseLaysShapesFlatAlongTheObjectsRightAndForward)
{
    InputFeed::SetScreenSize(540, 960);
    // The camera stays at the origin with no heading, so the pose below depends on the arrow's
    // transform alone.
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.SetWorldWidth(10.0f);
    camera.SetView(CameraView::TopDown);
    auto& object = GameObject::Create("Arrow");
    object.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    object.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f}); // facing world +x
    // The x and z scales set the lengths of the two screen axes: 2 * 54 = 108 for right and 3 * 54
    // = 162 for forward. The y scale points at the camera and doesn't show in the pose.
    object.GetTransform().SetLocalScale({2.0f, 1.0f, 3.0f});
    Affine2D pose = camera.ScreenPose(object.GetTransform());
    EXPECT_NEAR(pose.Origin.x, 324.0f, 1e-3f);
    EXPECT_NEAR(pose.Origin.y, 480.0f, 1e-3f);
    // Its right (world -z) points down the screen, its forward (world +x) to the right.
    EXPECT_NEAR(pose.AxisX.x, 0.0f, 1e-3f);
    EXPECT_NEAR(pose.AxisX.y, -108.0f, 1e-3f);
    EXPECT_NEAR(pose.AxisY.x, 162.0f, 1e-3f);
    EXPECT_NEAR(pose.AxisY.y, 0.0f, 1e-3f);
}

TEST(CameraMain, IsTheFirstEnabledCamera)
{
    // A plain TEST has no fixture, so it builds its own runtime and an empty scene, which also
    // lets it check that Main is null before a camera exists.
    Runtime runtime;
    runtime.SetBuildList({{"View", nullptr}});
    runtime.LoadSceneNow(0);
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& first = GameObject::Create("First").AddComponent<Camera>();
    auto& second = GameObject::Create("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // Enabling puts a camera at the back of the queue, so the first one doesn't win its place back
    // while the second stays enabled.
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &second) << "re-enabled cameras queue behind";
}

} // namespace

namespace
{

struct VisibleCase
{
    const char* Name;
    int ScreenWidth;
    int ScreenHeight;
    Rect Visible; // seen by a camera at (1, 2), 10 units across its play area
};

class VisibleWorldTest : public CameraScene, public ::testing::WithParamInterface<VisibleCase>
{
};

TEST_P(VisibleWorldTest, TheScreenShowsThePlayAreaAndWhatItsShapeAddsAround)
{
    const VisibleCase& c = GetParam();
    InputFeed::SetScreenSize(c.ScreenWidth, c.ScreenHeight);
    auto& go = GameObject::Create("Camera");
    go.GetTransform().SetPosition({1, 2, -10});
    auto& camera = go.AddComponent<Camera>();
    camera.SetWorldWidth(10);
    // Width alone would give the 720 pixel tablet 72 pixels per unit. The scale stays at 54 there,
    // because the height must still hold 160 / 9 units: 960 / 54 = 17.78.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 54.0f) << "the play area is drawn the same size";
    Rect seen = camera.VisibleWorldRect();
    EXPECT_NEAR(seen.x, c.Visible.x, 1e-3f);
    EXPECT_NEAR(seen.y, c.Visible.y, 1e-3f);
    EXPECT_NEAR(seen.width, c.Visible.width, 1e-3f);
    EXPECT_NEAR(seen.height, c.Visible.height, 1e-3f);
    // The rectangle is what the screen's corners show.
    Vector3 corner = camera.ScreenToWorld({static_cast<float>(c.ScreenWidth), static_cast<float>(c.ScreenHeight), 10});
    // The corner is asked for at depth 10, which from an eye at z = -10 is the plane z = 0. It is
    // the top right one, since screen y counts upwards.
    EXPECT_NEAR(corner.x, seen.x + seen.width, 1e-3f);
    EXPECT_NEAR(corner.y, seen.y + seen.height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, VisibleWorldTest,
    ::testing::Values(VisibleCase{"Phone", 540, 960, {-4, 2 - 80 / 9.0f, 10, 160 / 9.0f}},
                      VisibleCase{"TallPhone", 540, 1170, {-4, 2 - 1170 / 108.0f, 10, 1170 / 54.0f}},
                      VisibleCase{"Tablet", 720, 960, {1 - 720 / 108.0f, 2 - 80 / 9.0f, 720 / 54.0f, 160 / 9.0f}},
                      VisibleCase{"Desktop", 1707, 960, {1 - 1707 / 108.0f, 2 - 80 / 9.0f, 1707 / 54.0f, 160 / 9.0f}}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST_F(CameraScene, APunchShakesTheViewAndDiesAway)
{
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.SetWorldWidth(10);
    // The same point is mapped again at the end, so the test compares the view with itself and
    // needs no set screen size.
    Vector3 still = camera.WorldToScreen(Vector3{1, 1, 0});
    camera.Punch(0.2f, 0.3f);
    float largest = 0.0f;
    // Fifteen frames of a sixtieth make 0.25 s, which is still inside the 0.3 given to Punch. The
    // largest offset is kept because a single frame may catch the shake near zero.
    for (int frame = 0; frame < 15; ++frame)
    {
        _runtime.Frame(1.0f / 60.0f);
        Vector2 offset = camera.PunchOffset();
        EXPECT_LE(offset.Magnitude(), 0.2f * 1.17f);
        largest = std::max(largest, offset.Magnitude());
    }
    EXPECT_GT(largest, 0.05f) << "the view did not move";
    _runtime.RunFor(0.2f);
    // The offset must be exactly zero after 0.45 s in total, as a small remainder would leave the
    // view shifted for good.
    EXPECT_EQ(camera.PunchOffset().Magnitude(), 0.0f);
    Vector3 after = camera.WorldToScreen(Vector3{1, 1, 0});
    EXPECT_FLOAT_EQ(after.x, still.x);
    EXPECT_FLOAT_EQ(after.y, still.y);
}

} // namespace
