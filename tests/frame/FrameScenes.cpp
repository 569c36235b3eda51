/*
 * Builds the objects that frame tests need and finds them again by path. The UI tree is a table of
 * nodes that Build walks recursively, making one object for each node it reaches, and AddUiManager
 * points a manager at the root. PressButton and Shown both look objects up through ObjectAt, so
 * they need a current runtime and treat an unknown path as a failure.
 */
#include "tests/frame/FrameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/SceneCanvasManager.h"
#include "frame/SceneSystem.h"
#include "frame/UIManager.h"

#include <gtest/gtest.h>
#include <vector>

namespace frame::test
{
namespace
{
// Selects the component that Build adds on top of the RectTransform; Plain adds none.
enum class Kind
{
    Plain,
    Button,
    Text
};

// One object of the UI tree. The defaults let a short entry such as {"logoCanvas"} stand for a
// plain, active object without children.
struct Node
{
    const char* Name;
    Kind What = Kind::Plain;
    bool Active = true;
    std::vector<Node> Children = {};
};

// The table is made once, on the first call, and shared afterwards. Its names become path
// segments, so lookups must spell them exactly as here, for example "nexLevelButton".
const Node& Hierarchy()
{
    static const Node root{
        "GameCanvas",
        Kind::Plain,
        true,
        {
            {"logoCanvas"},
            {"loadingCanvas"},
            {"inGameCanvas",
             Kind::Plain,
             true,
             {
                 {"nonRestrictedInGameCanvas",
                  Kind::Plain,
                  true,
                  {
                      {"Backgrounds",
                       Kind::Plain,
                       true,
                       {{"winGameBackground", Kind::Plain, false},
                        {"loseGameBackfround", Kind::Plain, false},
                        {"levelEndBackGround", Kind::Plain, false},
                        {"storeBackground", Kind::Plain, false},
                        {"unlockedItemBackground", Kind::Plain, false},
                        {"bannerBackground", Kind::Plain, false}}},
                      {"Buttons",
                       Kind::Plain,
                       true,
                       {{"storeOpenButton", Kind::Button},
                        {"storeCloseButton", Kind::Button},
                        {"restartButton", Kind::Button},
                        {"skipLevelButton", Kind::Button},
                        {"settingsTab", Kind::Plain, true, {{"SettingsIcon"}, {"settingsButton", Kind::Button}}}}},
                      {"totalCoinParentObject", Kind::Plain, true, {{"CoinIcon"}, {"totalCoinText", Kind::Text}}},
                  }},
                 {"restrictedInGameCanvas",
                  Kind::Plain,
                  true,
                  {
                      {"preGameParent",
                       Kind::Plain,
                       true,
                       {{"startButtonFullScreen", Kind::Button},
                        {"startButtonSmall", Kind::Button},
                        {"preGameTutorialParent"}}},
                      {"inGameParent", Kind::Plain, true, {{"inGameProgressPrent"}, {"healthBarParent"}}},
                      {"endGameParent",
                       Kind::Plain,
                       true,
                       {{"winGameParent", Kind::Plain, false, {{"nexLevelButton", Kind::Button}}},
                        {"loseGameParent", Kind::Plain, false, {{"loseLevelButton", Kind::Button}}},
                        {"Unlocked", Kind::Plain, true, {{"unlockedItemParent"}}}}},
                      {"storeParent"},
                      {"tutorialParent"},
                      {"LevelNumber",
                       Kind::Plain,
                       true,
                       {{"LevelNumberRow", Kind::Plain, true, {{"LevelLabel"}, {"levelNumberText", Kind::Text}}}}},
                  }},
             }},
        }};
    return root;
}

/// Builds the node and its children; false once `stopAt` was reached (nothing more is built).
bool Build(const Node& node, engine::Transform* parent, std::string_view stopAt, engine::GameObject** made)
{
    // Compares the text, not the pointers, since stopAt is a string_view.
    if (node.Name == stopAt)
    {
        return false;
    }
    engine::GameObject& object = engine::GameObject::CreateWith<engine::RectTransform>(node.Name, parent);
    // Only the call for the root passes a pointer here; the recursive calls pass null.
    if (made != nullptr)
    {
        *made = &object;
    }
    if (node.What == Kind::Button)
    {
        object.AddComponent<engine::Button>();
    }
    else if (node.What == Kind::Text)
    {
        object.AddComponent<engine::Text>();
    }
    // A false result ends this list of children only; the node itself still returns true, so its
    // own siblings are built. With stopAt "restartButton", "Buttons" keeps the two store buttons
    // and loses "skipLevelButton" and "settingsTab", while "totalCoinParentObject" is still made.
    for (const Node& child : node.Children)
    {
        if (!Build(child, &object.GetTransform(), stopAt, nullptr))
        {
            break;
        }
    }
    // Done last, so components and children are added before this object or one of its ancestors
    // is switched off.
    object.SetActive(node.Active);
    return true;
}
} // namespace

SceneSystem& AddSceneSystem(SceneTypes type)
{
    auto& scenes = engine::GameObject::Create("SceneSystem").AddComponent<SceneSystem>();
    // Set once AddComponent has returned, so code that runs inside that call still sees the
    // component's default type.
    scenes.sceneType = type;
    return scenes;
}

void AddCanvasManagerWithButton(testing_support::FieldSetter& fields)
{
    auto& button = engine::GameObject::CreateWith<engine::RectTransform>("Next").AddComponent<engine::Button>();
    auto& manager = engine::GameObject::Create("SceneCanvas").AddComponent<SceneCanvasManager>();
    // The reference is bound by field name, so the string must match the manager's field. The
    // button is made first because its address is needed here.
    fields.SetRef(manager, "nextButton", &button);
}

// Searches the active scene first, so an object there hides one with the same path in the kept
// scene.
engine::GameObject& ObjectAt(std::string_view path)
{
    engine::Runtime& runtime = *engine::Runtime::Current();
    engine::GameObject* found = runtime.ActiveScene().FindByPath(path);
    if (found == nullptr)
    {
        found = runtime.DontDestroyOnLoadScene().FindByPath(path);
    }
    // ASSERT needs a function that returns void, so the failure is recorded with EXPECT and the
    // throw below ends the test; there is no object to return a reference to.
    EXPECT_NE(found, nullptr) << "no object at " << path;
    if (found == nullptr)
    {
        throw std::runtime_error("no object at " + std::string(path));
    }
    return *found;
}

void PressButton(std::string_view path)
{
    engine::Button* button = ObjectAt(path).GetComponent<engine::Button>();
    // ASSERT leaves only this helper; the calling test goes on after the recorded failure.
    ASSERT_NE(button, nullptr) << path;
    button->Press();
}

// stopAt has to name an object below the root, because root is set only once "GameCanvas" has been
// made.
engine::GameObject& BuildUiHierarchy(std::string_view stopAt)
{
    engine::GameObject* root = nullptr;
    Build(Hierarchy(), nullptr, stopAt, &root);
    return *root;
}

UIManager& AddUiManager(testing_support::FieldSetter& fields, engine::GameObject& gameCanvas, const std::string& name)
{
    auto& manager = engine::GameObject::Create(name).AddComponent<UIManager>();
    // Bound after AddComponent has returned, so the manager has no canvas from here while that
    // call runs.
    fields.SetRef(manager, "gameCanvas", &gameCanvas);
    return manager;
}

// An inactive ancestor is enough for false: "nexLevelButton" is active itself but starts hidden,
// because "winGameParent" is built inactive. A path that does not exist throws instead of giving
// false.
bool Shown(std::string_view path)
{
    return ObjectAt("GameCanvas/" + std::string(path)).ActiveInHierarchy();
}

} // namespace frame::test
