#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
using namespace engine;

// A text that first shows during play (an inactive label switched on) finds its font open: the
// scene's fonts and sizes were opened when it loaded, so nothing is read from disk mid-play. The
// font file is gone by then, so a font opened only when the text is first drawn would fail.
TEST(SceneFontTest, TheFontOfATextShownDuringPlayIsOpenedWhenItsSceneLoads)
{
    testing_support::ScratchFolder folder;
    const std::filesystem::path font = folder / "font.ttf";
    std::filesystem::copy_file(FontFiles{}.Regular, font);
    RegisterUiTypes();
    Runtime runtime;
    RenderSystem& render = runtime.System<RenderSystem>();
    render.SetFontFiles({font, font});
    ASSERT_TRUE(render.UseOffscreen(540, 960));
    Ref<GameObject> late;
    runtime.SetBuildList({{"Texts", [&late](Scene&)
                           {
                               GameObject::Create("Camera").AddComponent<Camera>();
                               auto& canvas = GameObject::CreateWith<RectTransform>("Canvas").AddComponent<Canvas>();
                               auto& label = GameObject::CreateWith<RectTransform>("Late", &canvas.GetTransform());
                               auto& text = label.AddComponent<Text>();
                               text.SetText("Later");
                               text.SetFontSize(41);
                               label.SetActive(false);
                               late = Ref<GameObject>(label);
                           }}});
    runtime.LoadSceneNow(0);
    std::filesystem::remove(font);

    LogCapture log;
    ASSERT_TRUE(late);
    late->SetActive(true);
    ASSERT_TRUE(render.DrawFrame());
    EXPECT_FALSE(log.Contains(LogLevel::Error, "cannot be opened")) << "the font was read only when first drawn";
}

} // namespace
