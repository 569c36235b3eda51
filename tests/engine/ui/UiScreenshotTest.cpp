/*
 * Renders one frame of UI into an offscreen target, reads it back from a PNG and compares chosen
 * pixels with expected colours. The fixture adds a camera with a black background to the scene,
 * the test builds three canvases, and Shoot renders and loads the picture. Probe positions are UI
 * pixels counted from the bottom-left corner, placed where a wrong shape, drawing order or tint
 * would change the colour.
 */
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace engine;
using engine::testing::PixelAt;
using engine::testing::Rgb;
using engine::testing::UiScene;

constexpr Rgb Background{0, 0, 0};

class UiScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& cam = GameObject::Create("Camera").AddComponent<Camera>();
        cam.SetBackgroundColor(Color::Black());
    }

    // The target and the screenshot request must be in place before the frame runs, since the file
    // is read straight after it.
    engine::testing::SurfacePtr Shoot()
    {
        auto& render = *RenderSystem::Current();
        render.UseOffscreen(540, 960);
        render.RequestScreenshot(_file);
        _scene.Frame();
        return engine::testing::LoadPng(_file);
    }

    UiScene _scene;
    testing_support::ScratchFolder _folder;
    // Must stay below _folder: members are initialised in declaration order, and the path is built
    // from the folder.
    std::string _file = (_folder / "shot.png").string();
};

TEST_F(UiScreenshotTest, CanvasesDrawTheirElementsOverTheWorld)
{
    Canvas& back = _scene.AddCanvas("Back", 0);
    Canvas& front = _scene.AddCanvas("Front", 1);
    Canvas& hidden = _scene.AddCanvas("Hidden", 5);

    // A rounded green panel along the bottom, stretched to the canvas width less 40 pixels.
    Image& panel = UiScene::AddImage("Panel", back, {0, 0}, {0, 200}, {0, 1, 0, 1});
    auto& panelRect = *panel.GetRectTransform();
    panelRect.SetAnchorMin({0, 0});
    panelRect.SetAnchorMax({1, 0});
    panelRect.SetPivot({0.5f, 0});
    // The panel is 540 - 40 = 500 wide, so it covers x from 20 to 520 and y from 20 to 220.
    panelRect.SetSizeDelta({-40, 200});
    panelRect.SetAnchoredPosition({0, 20});
    panel.SetShape(ShapeKind::RoundedRectangle);
    panel.SetCornerRadius(30);

    // A red button with a white label on the panel, pressed (tinted) from code.
    Image& buttonImage = UiScene::AddImage("Go", panel, {0, 0}, {200, 100}, {1, 0, 0, 1});
    // Without interaction the button shows its disabled tint. Red becomes 255 * 0.78 * 0.5, about
    // 99, and half of the panel's green shows through as about 128.
    buttonImage.GetGameObject().AddComponent<Button>().SetInteractable(false);
    auto& label = UiScene::AddRect("Label", buttonImage, {0, 0}, {200, 100}).GetGameObject().AddComponent<Text>();
    label.SetText("GO");
    label.SetFontSize(48);
    label.SetBold(true);

    // Yellow under blue: the front canvas is drawn last although made earlier than the yellow square.
    UiScene::AddImage("Blue", front, {0, 200}, {100, 100}, {0, 0, 1, 1});
    // Both squares are centred at (270, 680). Yellow reaches 70 pixels out and blue 50, so the
    // probe 60 pixels to the right sees yellow only.
    UiScene::AddImage("Yellow", back, {0, 200}, {140, 140}, {1, 1, 0, 1});
    UiScene::AddImage("Disc", back, {-150, 200}, {100, 100}, {1, 1, 1, 1}).SetShape(ShapeKind::Circle);
    // Turned by 45 degrees, the square reaches 50 * 1.414 = 70.7 pixels along the axes, so 65 is
    // inside, while its former corner region is left empty.
    UiScene::AddImage("Tilted", back, {150, 200}, {100, 100}, {0, 1, 1, 1})
        .GetTransform()
        .SetLocalEulerAngles({0, 0, 45});
    UiScene::AddImage("Ghost", hidden, {0, -150}, {100, 100}, {1, 1, 1, 1});
    // With sorting order 5 the white square would be drawn on top, so a black pixel there shows
    // that the canvas was skipped.
    hidden.SetEnabled(false);

    auto png = Shoot();
    ASSERT_NE(png, nullptr);
    struct Probe
    {
        const char* what;
        int x;
        int y;
        Rgb expected;
    };
    // The panel's corner arc has its centre at (50, 50) and radius 30. The probe at (22, 22) is
    // about 39.6 away and therefore outside. The disc works alike: an offset of (45, 45) is 63.6
    // from its centre, beyond the radius of 50.
    const Probe probes[] = {
        {"panel", 40, 120, {0, 255, 0}},
        {"panel's rounded corner stays clear", 22, 22, Background},
        {"left of the stretched panel", 10, 120, Background},
        {"disabled button tinted 0.78 with half alpha over the panel", 190, 120, {99, 128, 0}},
        {"blue canvas over the yellow square", 270, 680, {0, 0, 255}},
        {"yellow square around the blue", 270 + 60, 680, {255, 255, 0}},
        {"disc centre", 120, 680, {255, 255, 255}},
        {"disc bounding-box corner", 120 - 45, 680 - 45, Background},
        {"tilted square reaches its diagonal", 420 + 65, 680, {0, 255, 255}},
        {"tilted square leaves its unrotated corner", 420 + 45, 680 + 45, Background},
        {"disabled canvas", 270, 330, Background},
    };
    for (const auto& p : probes)
    {
        Rgb got = PixelAt(*png, p.x, p.y);
        EXPECT_TRUE(got.Near(p.expected, 2)) << p.what << ": " << got << " at " << p.x << "," << p.y;
    }
    // The label is drawn over the button: some pixels of its box are far from the button colour.
    int letters = 0;
    // The scanned area lies wholly inside the button, so pixels that differ from its colour come
    // from the label.
    for (int y = 80; y < 160; ++y)
    {
        for (int x = 190; x < 350; ++x)
        {
            letters += PixelAt(*png, x, y).Near({99, 128, 0}, 30) ? 0 : 1;
        }
    }
    EXPECT_GT(letters, 300) << "the label is blank";
}

} // namespace
