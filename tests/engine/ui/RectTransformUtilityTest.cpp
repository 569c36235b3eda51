/*
 * Checks the conversion of a screen point into a point on a rectangle's plane, with and without a
 * camera. Each case gets a fresh scene, may move or turn the target, converts one point and
 * compares both the result flag and the output. The points of the successful cases lie outside the
 * 50 x 50 target, because meeting its plane is enough for a hit.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiScene.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using namespace engine;
using engine::testing::UiScene;

struct ProjectionCase
{
    const char* name;
    bool withCamera;
    // Moves or turns the target before the conversion; null leaves it as the test made it.
    std::function<void(RectTransform&)> place;
    Vector2 screenPoint;
    bool hits;
    // For a miss this repeats the output's start value, which shows that nothing was written.
    Vector3 world;
};

void PrintTo(const ProjectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScreenPointToWorldTest : public ::testing::TestWithParam<ProjectionCase>
{
};

TEST_P(ScreenPointToWorldTest, MeetsThePlaneOfTheRectangle)
{
    const ProjectionCase& c = GetParam();
    UiScene scene;
    auto& eye = GameObject::Create("Camera");
    eye.GetTransform().SetPosition({2, 1, -10});
    auto& camera = eye.AddComponent<Camera>();
    // The screen centre (270, 480) maps to the camera's x and y, (2, 1). The point (270, 534) is
    // 54 pixels higher and so lands at y = 1 + 1 = 2.
    camera.SetWorldWidth(10); // 54 pixels per unit
    Canvas& canvas = scene.AddCanvas("Canvas");
    auto& rect = UiScene::AddRect("Target", canvas, {54, 0}, {50, 50});
    if (c.place)
    {
        c.place(rect);
    }
    // A start value that no successful case expects, so a hit that writes nothing fails too.
    Vector3 world{-7, -7, -7};
    bool hits = RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, c.screenPoint,
                                                                         c.withCamera ? &camera : nullptr, world);
    ASSERT_EQ(hits, c.hits);
    EXPECT_NEAR(world.x, c.world.x, 1e-3f);
    EXPECT_NEAR(world.y, c.world.y, 1e-3f);
    EXPECT_NEAR(world.z, c.world.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Projections, ScreenPointToWorldTest,
    ::testing::Values(
        // The element's own screen position, through the camera: one unit right of the view centre.
        ProjectionCase{"element position through the camera", true, nullptr, {324, 480}, true, {3, 1, 0}},
        ProjectionCase{"other point through the camera", true, nullptr, {270, 534}, true, {2, 2, 0}},
        ProjectionCase{"plane in front of the origin",
                       true,
                       [](RectTransform& r) {
                           r.SetLocalPosition({54, 0, 4});
                       },
                       {270, 480},
                       true,
                       {2, 1, 4}},
        ProjectionCase{
            "without a camera the screen point is the UI point", false, nullptr, {100, 200}, true, {100, 200, 0}},
        ProjectionCase{"plane edge-on to the view",
                       true,
                       [](RectTransform& r) {
                           // A quarter turn about y lays the view direction inside the plane, so
                           // the ray has no single meeting point with it.
                           r.SetLocalEulerAngles({0, 90, 0});
                       },
                       {270, 480},
                       false,
                       {-7, -7, -7}},
        ProjectionCase{"plane behind the camera",
                       true,
                       [](RectTransform& r) {
                           // The camera stands at z = -10 and looks towards greater z, which
                           // leaves a plane at z = -30 behind it.
                           r.SetLocalPosition({54, 0, -30});
                       },
                       {270, 480},
                       false,
                       {-7, -7, -7}}),
    engine::testing::NameByCase{});

} // namespace
