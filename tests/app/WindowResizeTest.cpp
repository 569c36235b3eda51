#include "RunFixture.h"
#include "app/AppRunner.h"
#include "app/ObjectLocator.h"
#include "app/SdlInput.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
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
    void TearDown() override
    {
        game::Actions::SpawnLetter.Unsubscribe(this, &WindowResizeTest::Typed);
        game::PersistentLevelController::ESceneLoadType = game::ESceneLoadType::transition;
    }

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

    /// The centre of a key on the game's screen (pixels, origin top-left).
    engine::Vector2 KeyCentre(const std::string& path)
    {
        engine::GameObject* key = _runtime.ActiveScene().FindByPath(path);
        EXPECT_NE(key, nullptr) << path;
        auto at = key != nullptr ? app::ScreenPointOf(*key) : std::nullopt;
        EXPECT_TRUE(at.has_value()) << path;
        return at ? engine::Vector2{at->x, 960.0f - at->y} : engine::Vector2{};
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
    // The game fits the window, centred, its 9:16 shape kept.
    float scale = std::min(static_cast<float>(w) / 540.0f, static_cast<float>(h) / 960.0f);
    float left = (static_cast<float>(w) - 540.0f * scale) / 2.0f;
    float top = (static_cast<float>(h) - 960.0f * scale) / 2.0f;
    for (const char* key : {"Q", "M", "P"})
    {
        std::string row = key[0] == 'Q' || key[0] == 'P' ? "Row1" : "Row3";
        engine::Vector2 centre = KeyCentre("Canvas/Keyboard/" + row + "/" + key);
        ClickWindow(left + centre.x * scale, top + centre.y * scale);
    }
    EXPECT_EQ(_typed, (std::vector<char>{'q', 'm', 'p'}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResizedWindow,
                         ::testing::Values(WindowCase{"Wide", 1280, 720}, WindowCase{"TallPhone", 540, 1170},
                                           WindowCase{"Tablet", 900, 1200}, WindowCase{"Small", 270, 480}),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
