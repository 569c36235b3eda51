#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"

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

class CameraTest : public ::testing::TestWithParam<ViewCase>
{
protected:
    void SetUp() override
    {
        _runtime.SetBuildList({{"View", nullptr}});
        _runtime.LoadSceneNow(0);
    }
    Runtime _runtime;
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
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), c.pixelsPerUnit);
    EXPECT_NEAR(camera.OrthographicSize(), c.orthographicSize, 1e-4f);
    Vector3 screen = camera.WorldToScreen(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(screen.z, c.screen.z, 1e-3f);
    Vector3 back = camera.ScreenToWorld(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
    EXPECT_NEAR(back.y, c.world.y, 1e-3f);
    EXPECT_NEAR(back.z, c.world.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Views, CameraTest,
    ::testing::Values(
        ViewCase{"CentreOfAPhoneScreen", 540, 960, 10, {0, 0, -10}, 54, 960 / 108.0f, {0, 0, 0}, {270, 480, 10}},
        ViewCase{"TopLeftCorner", 540, 960, 10, {0, 0, -10}, 54, 960 / 108.0f, {-5, 8.8888889f, 0}, {0, 960, 10}},
        ViewCase{"DoubleResolutionMovedEye", 1080, 1920, 10, {2, 3, -10}, 108, 960 / 108.0f, {3, 3, 1}, {648, 960, 11}},
        ViewCase{"WiderWorld", 540, 960, 20, {0, 0, -10}, 27, 960 / 54.0f, {1, -1, 0}, {297, 453, 10}}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(CameraMain, IsTheFirstEnabledCamera)
{
    Runtime runtime;
    runtime.SetBuildList({{"View", nullptr}});
    runtime.LoadSceneNow(0);
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& first = GameObject::Create("First").AddComponent<Camera>();
    auto& second = GameObject::Create("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &second) << "re-enabled cameras queue behind";
}

} // namespace
