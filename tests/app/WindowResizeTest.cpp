#include "RunFixture.h"
#include "app/AppRunner.h"
#include "app/ObjectLocator.h"
#include "app/SdlInput.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "game/level/Actions.h"
#include "game/level/LetterData.h"
#include "game/level/LevelSystem.h"
#include "game/level/PersistentLevelController.h"
#include "tests/support/DataFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The game in a real window (SDL's dummy video driver), resized as a player would, with
// clicks fed through SDL's event queue and the executable's own event pump.
class WindowResizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app::RegisterAllTypes();
        engine::PreferenceStore::SetInt(game::LevelSystem::LEVEL_NUMBER, 0);
        // Loaded for typing, so that the keyboard comes up by itself.
        game::PersistentLevelController::ESceneLoadType = game::ESceneLoadType::reload;
        std::string whyNot;
        ASSERT_TRUE(Render().OpenWindow("resize test", 540, 960, whyNot)) << whyNot;
        app::AttachContent(_runtime, _content);
        _runtime.LoadSceneNow(0);
        _runtime.RunFor(3.0f);
        game::Actions::SpawnLetter.Subscribe(this, &WindowResizeTest::Typed);
    }
    void TearDown() override { game::Actions::SpawnLetter.Unsubscribe(this, &WindowResizeTest::Typed); }

    engine::RenderSystem& Render() { return _runtime.System<engine::RenderSystem>(); }
    void Typed(game::LetterData* letter) { _typed.push_back(static_cast<char>(letter->Key)); }

    /// A left click at a window point, through SDL's queue, over two frames.
    void ClickWindow(float x, float y)
    {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(y);
            SDL_PushEvent(&e);
            app::PumpSdlEvents();
            _runtime.Frame();
        }
    }

    /// Where the centre of a key is in the window (window units, origin top-left): its place on
    /// the game's screen, scaled by the screen's fit in the window's pixels.
    engine::Vector2 KeyInWindow(const std::string& path)
    {
        engine::GameObject* key = _runtime.ActiveScene().FindByPath(path);
        EXPECT_NE(key, nullptr) << path;
        auto at = key != nullptr ? app::ScreenPointOf(*key) : std::nullopt;
        EXPECT_TRUE(at.has_value()) << path;
        if (!at)
        {
            return {};
        }
        const engine::ScreenFit& fit = Render().Fit();
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(Render().Window(), &w, &h);
        float toWindowX = static_cast<float>(w) / static_cast<float>(fit.PixelWidth);
        float toWindowY = static_cast<float>(h) / static_cast<float>(fit.PixelHeight);
        float fromTop = static_cast<float>(engine::Input::ScreenHeight()) - at->y;
        return {at->x * fit.Scale * toWindowX, fromTop * fit.Scale * toWindowY};
    }

    testing_support::DataFolder _data;
    engine::Runtime _runtime;
    engine::ContentDatabase _content{apptest::ProjectContent()};
    std::vector<char> _typed;
};

struct WindowCase
{
    const char* name;
    int width;
    int height;
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResizedWindow : public WindowResizeTest, public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(ResizedWindow, ClicksLandOnTheKeysUnderThem)
{
    const WindowCase& size = GetParam();
    SDL_SetWindowSize(Render().Window(), size.width, size.height);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(Render().Window(), &w, &h);
    ASSERT_EQ(w, size.width);
    ASSERT_EQ(h, size.height);
    _runtime.Frame(); // the drawn frame takes the window's new size
    // The game is drawn at the window's real pixel size, its 9:16 play area as large as fits.
    const engine::ScreenFit& fit = Render().Fit();
    int pw = 0;
    int ph = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(Render().Window()), &pw, &ph);
    EXPECT_EQ(fit.PixelWidth, pw);
    EXPECT_EQ(fit.PixelHeight, ph);
    EXPECT_FLOAT_EQ(fit.Scale, std::min(static_cast<float>(pw) / 540.0f, static_cast<float>(ph) / 960.0f));
    EXPECT_EQ(engine::Input::ScreenWidth(), fit.Width);
    EXPECT_EQ(engine::Input::ScreenHeight(), fit.Height);
    _runtime.Frame(); // the canvas lays out for the new screen
    std::vector<engine::Vector2> clicked;
    for (const char* key : {"Q", "M", "P"})
    {
        std::string row = key[0] == 'Q' || key[0] == 'P' ? "Row1" : "Row3";
        clicked.push_back(KeyInWindow("Canvas/Keyboard/" + row + "/" + key));
        ClickWindow(clicked.back().x, clicked.back().y);
    }
    EXPECT_EQ(_typed, (std::vector<char>{'q', 'm', 'p'}));
    // The keyboard keeps to the bottom of the window, its keys centred and inside it.
    EXPECT_NEAR((clicked[0].x + clicked[2].x) / 2.0f, static_cast<float>(w) / 2.0f, 1.0f);
    EXPECT_GT(clicked[0].x, 0.0f);
    EXPECT_LT(clicked[2].x, static_cast<float>(w));
    engine::Vector2 space = KeyInWindow("Canvas/Keyboard/Row4/Space");
    EXPECT_NEAR(static_cast<float>(h) - space.y, 46.0f * fit.Scale, 1.0f) << "space key above the bottom edge";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResizedWindow,
                         ::testing::Values(WindowCase{"Wide", 1280, 720}, WindowCase{"TallPhone", 540, 1170},
                                           WindowCase{"Tablet", 900, 1200}, WindowCase{"Small", 270, 480},
                                           WindowCase{"DoubleDensity", 1080, 1920}),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
