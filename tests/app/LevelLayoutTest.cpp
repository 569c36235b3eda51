#include "RunFixture.h"
#include "app/AppRunner.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "frame/SceneSystem.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSystem.h"
#include "game/level/PersistentLevelController.h"
#include "tests/support/DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Every level of a content folder, as it stands and its figures dance, at the shortest and the
// longest phone shapes the game is made for: nothing drawn of the level reaches above the top
// edge of the screen, and nothing lies under the buttons and labels of the HUD. The sky, the
// ground and the hills are scenery, meant to run past the edges.
//
// The game's own content by default; another folder (generated levels, say) with
//   TYPEDROP_LAYOUT_CONTENT=DIR build/debug/tests/app/app_tests --gtest_filter='LevelLayout*'
namespace
{
constexpr float Frame = 1.0f / 60.0f;
/// Long enough for the settle delay, the start of the water's drift and two bars of every dance.
constexpr int WatchedFrames = 150;
constexpr int LookEvery = 5;
/// How far a shape may reach past the top edge or into a HUD element (its outline's blur).
constexpr float SlackPixels = 1.0f;

struct ScreenShape
{
    const char* Name;
    int Width;
    int Height;
};
constexpr ScreenShape Shapes[] = {{"9:16", 540, 960}, {"9:19.5", 1080, 2340}};

/// The HUD elements level content keeps clear of, by their path in the game scene.
const std::vector<std::string> HudElements = {
    "Canvas/MuteButton",
    "Canvas/LevelProgress",
    "Canvas/StarTotal",
    "UIManager/inGameCanvas/nonRestrictedInGameCanvas/Buttons/restartButton",
};
/// Children of a level's root that are scenery.
const std::set<std::string> Scenery = {"Backdrop", "Ground"};
/// A hanging bar's ropes run up out of the screen, so that they hold it however tall it is.
constexpr std::string_view RopeName = "Rope";

std::filesystem::path ContentRoot()
{
    const char* other = std::getenv("TYPEDROP_LAYOUT_CONTENT");
    return other != nullptr && *other != '\0' ? std::filesystem::path(other) : apptest::ProjectContent();
}

int LevelsIn(const std::filesystem::path& root)
{
    std::ifstream in(root / "assets" / "Levels.asset.json");
    return static_cast<int>(nlohmann::json::parse(in, nullptr, true, true)["LevelControllers"].size());
}

std::string PathBelow(const engine::Transform& root, const engine::Transform& t)
{
    std::string path = t.GetGameObject().Name();
    for (const engine::Transform* p = t.Parent(); p != nullptr && p != &root; p = p->Parent())
    {
        path = p->GetGameObject().Name() + "/" + path;
    }
    return path;
}

bool InScenery(const engine::Transform& root, const engine::Transform& t)
{
    const engine::Transform* top = &t;
    while (top->Parent() != nullptr && top->Parent() != &root)
    {
        top = top->Parent();
    }
    return top->Parent() == &root && Scenery.count(top->GetGameObject().Name()) > 0;
}

std::string Pixels(const engine::Rect& r)
{
    std::ostringstream out;
    out << "[" << r.x << ".." << r.x + r.width << " x " << r.y << ".." << r.y + r.height << "]";
    return out.str();
}

/// The faults of one level on one screen shape: what is wrong with which shape, and where it
/// was drawn when first found.
using Faults = std::map<std::string, std::string>;

Faults FaultsOf(engine::ContentDatabase& content, int level, const ScreenShape& shape)
{
    Faults faults;
    engine::Runtime runtime;
    auto& render = runtime.System<engine::RenderSystem>();
    if (!render.UseOffscreen(shape.Width, shape.Height))
    {
        return {{"no off-screen target", ""}};
    }
    app::AttachContent(runtime, content);
    engine::PreferenceStore::SetInt(game::LevelSystem::LEVEL_NUMBER, level);
    // Loaded as after a tap: the level stands in its place from the first frame.
    game::PersistentLevelController::ESceneLoadType = game::ESceneLoadType::reload;
    runtime.LoadSceneNow(frame::SceneSystem::FirstGameScene);

    const float screenTop = static_cast<float>(render.Fit().Height);
    std::vector<std::pair<std::string, engine::Rect>> hud;
    for (const std::string& path : HudElements)
    {
        engine::GameObject* element = runtime.ActiveScene().FindByPath(path);
        auto* rect = element != nullptr ? dynamic_cast<engine::RectTransform*>(&element->GetTransform()) : nullptr;
        if (rect == nullptr)
        {
            faults.emplace("no HUD element " + path, "");
            continue;
        }
        hud.emplace_back(element->Name(), engine::BoundsOf(rect->WorldCorners()));
    }
    for (int frame = 0; frame < WatchedFrames; ++frame)
    {
        runtime.Frame(Frame);
        game::LevelSystem* levels = game::LevelSystem::Instance();
        engine::Camera* camera = engine::Camera::Main();
        if (levels == nullptr || !levels->CurrentLevelController() || camera == nullptr)
        {
            faults.emplace("no level or camera", "");
            break;
        }
        if (frame % LookEvery != 0)
        {
            continue;
        }
        const engine::Transform& levelRoot = levels->CurrentLevelController()->GetTransform();
        for (engine::Renderer* renderer : runtime.FindObjectsOfType<engine::Renderer>())
        {
            const engine::Transform& t = renderer->GetTransform();
            if (!renderer->IsActiveAndEnabled() || !t.IsChildOf(levelRoot) || InScenery(levelRoot, t))
            {
                continue;
            }
            auto local = renderer->LocalBounds();
            if (!local)
            {
                continue;
            }
            const engine::Rect drawn = engine::BoundsOf(engine::Transformed(*local, camera->ScreenPose(t)));
            const std::string name = PathBelow(levelRoot, t);
            if (drawn.y + drawn.height > screenTop + SlackPixels && !t.GetGameObject().Name().starts_with(RopeName))
            {
                faults.emplace(name + " is cut by the top edge", Pixels(drawn));
            }
            for (const auto& [element, area] : hud)
            {
                const engine::Rect inner{area.x + SlackPixels, area.y + SlackPixels, area.width - 2 * SlackPixels,
                                         area.height - 2 * SlackPixels};
                if (drawn.Overlaps(inner))
                {
                    faults.emplace(name + " is under " + element + " " + Pixels(area), Pixels(drawn));
                }
            }
        }
    }
    return faults;
}

/// Every level of another folder; of the game's own, the levels this build checks.
int LevelsLookedAt()
{
    const std::filesystem::path root = ContentRoot();
    return root == apptest::ProjectContent() ? apptest::LevelsCheckedHere() : LevelsIn(root);
}

/// The levels in blocks, one test each, so that ctest looks at the blocks in parallel.
constexpr int LevelsPerBlock = 8;

class LevelLayoutTest : public ::testing::TestWithParam<int>
{
};

TEST_P(LevelLayoutTest, EveryLevelStaysBelowTheTopEdgeAndClearOfTheHudOnShortAndLongPhones)
{
    app::RegisterAllTypes();
    testing_support::DataFolder data;
    const std::filesystem::path root = ContentRoot();
    const int levels = LevelsLookedAt();
    ASSERT_GT(levels, 0) << root;
    // Read once for the block: each look builds a new runtime, and the content outlives them all.
    engine::ContentDatabase content(root);
    const int first = GetParam() * LevelsPerBlock;
    for (int level = first; level < std::min(first + LevelsPerBlock, levels); ++level)
    {
        for (const ScreenShape& shape : Shapes)
        {
            for (const auto& [fault, where] : FaultsOf(content, level, shape))
            {
                ADD_FAILURE() << "level " << level << " at " << shape.Name << ": " << fault << ": " << where;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelLayoutTest,
                         ::testing::Range(0, (LevelsLookedAt() + LevelsPerBlock - 1) / LevelsPerBlock),
                         [](const auto& param)
                         {
                             const int first = param.param * LevelsPerBlock;
                             return "Levels" + std::to_string(first) + "To" +
                                    std::to_string(std::min(first + LevelsPerBlock, LevelsLookedAt()) - 1);
                         });

} // namespace
