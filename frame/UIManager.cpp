/*
 * Turns a tree of child positions into typed references, then drives canvases, buttons and
 * end-of-level panels through them. Awake settles which manager is live and subscribes it to the
 * win and lose events; Start resolves the references, picks the canvas and wires the buttons, each
 * step running only if the one before succeeded. Button clicks leave through PreferenceManager,
 * EventManager and SceneSystem, while wins and losses come back as events. The helpers skip empty
 * references, so a partly resolved tree does not break the event handlers.
 */
#include "frame/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/EventManager.h"
#include "frame/PreferenceManager.h"
#include "frame/SceneSystem.h"

#include <functional>
#include <initializer_list>
#include <variant>

namespace frame
{
namespace
{

/// The object at a path of child positions below `from`, or null when a position is missing.
engine::GameObject* ChildAt(const engine::GameObject* from, std::initializer_list<int> path)
{
    // An unassigned gameCanvas, or a parent field still empty, arrives here as null and counts as
    // a missing position.
    if (from == nullptr)
    {
        return nullptr;
    }
    engine::Transform* at = &from->GetTransform();
    for (int index : path)
    {
        // Only the upper bound is tested, so positions must be 0 or more. The path {5, 0, 1} means
        // sixth child, its first child, then that one's second child.
        if (index >= at->ChildCount())
        {
            return nullptr;
        }
        at = at->GetChild(index);
    }
    return &at->GetGameObject();
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

// Clears the button's listeners first, so a click runs this handler alone and repeated wiring
// cannot stack up; listeners added elsewhere before this call are lost too.
void Wire(const engine::Ref<engine::Button>& button, std::function<void()> onClick)
{
    if (button)
    {
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(std::move(onClick));
    }
}

} // namespace

// The other references are not registered here, because ReferenceSetter fills them from
// gameCanvas.
void UIManager::Describe(engine::TypeBuilder<UIManager>& type)
{
    type.Field("gameCanvas", &UIManager::gameCanvas)
        .Field("innerJoystick", &UIManager::innerJoystick)
        .Field("outerJoystick", &UIManager::outerJoystick);
}

void UIManager::Awake()
{
    if (instance && instance.Get() != this)
    {
        // Start and OnDisable test this flag, because a duplicate never subscribed and must not
        // touch the canvases.
        _isDuplicate = true;
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    instance = this;
    EventSetter(true);
}

void UIManager::Start()
{
    if (_isDuplicate)
    {
        return;
    }
    if (ReferenceSetter() && CanvasSetter())
    {
        ButtonSetter();
    }
}

void UIManager::OnDisable()
{
    if (!_isDuplicate)
    {
        EventSetter(false);
    }
}

bool UIManager::ReferenceSetter()
{
    using Target = std::variant<ObjectRef*, engine::Ref<engine::Text>*, engine::Ref<engine::Button>*>;
    // From points at the field, not at its value, so it is read when the step runs and sees what
    // an earlier step stored.
    struct Step
    {
        Target Field;
        const ObjectRef* From;
        std::initializer_list<int> Path;
    };
    // The fixed order of the hierarchy; a path starts at gameCanvas or at a field found earlier.
    const Step steps[] = {
        {&logoCanvas, &gameCanvas, {0}},
        {&loadingCanvas, &gameCanvas, {1}},
        {&inGameCanvas, &gameCanvas, {2}},
        {&restrictedInGameCanvas, &inGameCanvas, {1}},
        {&preGameParent, &restrictedInGameCanvas, {0}},
        {&startButtonFullScreen, &preGameParent, {0}},
        {&startButtonSmall, &preGameParent, {1}},
        {&preGameTutorialParent, &preGameParent, {2}},
        {&inGameParent, &restrictedInGameCanvas, {1}},
        {&inGameProgressPrent, &inGameParent, {0}},
        {&healthBarParent, &inGameParent, {1}},
        {&endGameParent, &restrictedInGameCanvas, {2}},
        {&winGameParent, &endGameParent, {0}},
        {&nexLevelButton, &winGameParent, {0}},
        {&loseGameParent, &endGameParent, {1}},
        {&loseLevelButton, &loseGameParent, {0}},
        {&unlockedItemParent, &endGameParent, {2, 0}},
        {&levelNumberText, &restrictedInGameCanvas, {5, 0, 1}},
        {&nonRestrictedInGameCanvas, &inGameCanvas, {0}},
        {&storeParent, &restrictedInGameCanvas, {3}},
        {&tutorialParent, &restrictedInGameCanvas, {4}},
        {&winGameBackground, &nonRestrictedInGameCanvas, {0, 0}},
        {&loseGameBackfround, &nonRestrictedInGameCanvas, {0, 1}},
        {&levelEndBackGround, &nonRestrictedInGameCanvas, {0, 2}},
        {&storeBackground, &nonRestrictedInGameCanvas, {0, 3}},
        {&unlockedItemBackground, &nonRestrictedInGameCanvas, {0, 4}},
        {&bannerBackground, &nonRestrictedInGameCanvas, {0, 5}},
        {&settingsTab, &nonRestrictedInGameCanvas, {1, 4}},
        {&totalCoinParentObject, &nonRestrictedInGameCanvas, {2}},
        {&totalCoinText, &totalCoinParentObject, {1}},
        {&storeOpenButton, &nonRestrictedInGameCanvas, {1, 0}},
        {&storeCloseButton, &nonRestrictedInGameCanvas, {1, 1}},
        {&restartButton, &nonRestrictedInGameCanvas, {1, 2}},
        {&skipLevelButton, &nonRestrictedInGameCanvas, {1, 3}},
        {&settingsButton, &settingsTab, {1}},
    };
    // A step must come after the one that fills its From field: settingsButton, for example, is
    // looked up below settingsTab and would end the walk if placed first.
    for (const Step& step : steps)
    {
        engine::GameObject* found = ChildAt(step.From->Get(), step.Path);
        if (found == nullptr)
        {
            return false;
        }
        // Object fields take the object itself; Text and Button fields take the component of the
        // type their reference holds. The component result is not checked here, only the position,
        // so users of these fields must test them.
        std::visit(
            [found](auto* field)
            {
                using Field = std::remove_pointer_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, ObjectRef>)
                {
                    *field = found;
                }
                else
                {
                    *field = found->GetComponent<std::remove_pointer_t<decltype(field->Get())>>();
                }
            },
            step.Field);
    }
    return true;
}

bool UIManager::CanvasSetter()
{
    // SceneSystem sets this instance in its Awake, so the lookup belongs in Start or later.
    SceneSystem* scenes = SceneSystem::instance.Get();
    if (scenes == nullptr)
    {
        return false;
    }
    SceneTypes type = scenes->sceneType;
    // With type None the three canvases keep the state they had, and the result is still true, so
    // the buttons get wired.
    if (type == SceneTypes::Logo || type == SceneTypes::Loading || type == SceneTypes::Game)
    {
        SetShown(logoCanvas, type == SceneTypes::Logo);
        SetShown(loadingCanvas, type == SceneTypes::Loading);
        SetShown(inGameCanvas, type == SceneTypes::Game);
    }
    return true;
}

void UIManager::ButtonSetter()
{
    Wire(nexLevelButton,
         []
         {
             // The level must be raised before the event, since SceneSystem picks the scene from
             // the current level. With 7 scenes in the build, finishing level 5 stores 6, and (6 -
             // 1) rem 5 + 2 loads scene 2 again.
             PreferenceManager::SetCurrentLevel(PreferenceManager::CurrentLevel() + 1);
             EventManager::SceneEndEvent();
         });
    Wire(restartButton,
         []
         {
             if (SceneSystem* scenes = SceneSystem::instance.Get())
             {
                 scenes->RestartGame();
             }
         });
    // The level number stays unchanged, so SceneSystem loads the same level's scene again.
    Wire(loseLevelButton, [] { EventManager::SceneEndEvent(); });
}

// Both branches must list the same event and method pairs, or a disabled manager would stay
// subscribed.
void UIManager::EventSetter(bool enable)
{
    if (enable)
    {
        EventManager::OnWin.Subscribe(this, &UIManager::LevelWinUIManager);
        EventManager::OnLose.Subscribe(this, &UIManager::LevelLoseUIManager);
    }
    else
    {
        EventManager::OnWin.Unsubscribe(this, &UIManager::LevelWinUIManager);
        EventManager::OnLose.Unsubscribe(this, &UIManager::LevelLoseUIManager);
    }
}

void UIManager::LevelWinUIManager()
{
    // Background and panel sit under different canvases, so each has to be switched on separately.
    SetShown(winGameBackground, true);
    SetShown(winGameParent, true);
}

void UIManager::LevelLoseUIManager()
{
    SetShown(loseGameBackfround, true);
    SetShown(loseGameParent, true);
}

} // namespace frame
