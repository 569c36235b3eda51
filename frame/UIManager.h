#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace frame
{

/// The frame's screen-level UI: one fixed hierarchy of canvases under `gameCanvas`, found by
/// child position before the first frame. It shows the logo, loading or in-game canvas of the
/// scene's type, wires the next-level, restart and lose-level buttons, and opens the win or
/// lose panel on OnWin or OnLose. A second UI manager removes its own scene object.
class UIManager : public engine::Component
{
public:
    /// The live UI manager; no other code reads it.
    static inline engine::Ref<UIManager> instance;

    static void Describe(engine::TypeBuilder<UIManager>& type);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    /// Finds the objects of the hierarchy in their fixed order; false when a path runs out,
    /// with the fields found before it kept and the later ones left empty.
    bool ReferenceSetter();
    /// Shows the canvas of the scene's type; false without a scene system.
    bool CanvasSetter();
    void ButtonSetter();
    void EventSetter(bool enable);
    void LevelWinUIManager();
    void LevelLoseUIManager();

    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef gameCanvas;
    ObjectRef innerJoystick;
    ObjectRef outerJoystick;
    ObjectRef logoCanvas;
    ObjectRef loadingCanvas;
    ObjectRef inGameCanvas;
    ObjectRef nonRestrictedInGameCanvas;
    ObjectRef levelEndBackGround;
    ObjectRef winGameBackground;
    ObjectRef loseGameBackfround;
    ObjectRef storeBackground;
    ObjectRef bannerBackground;
    ObjectRef settingsTab;
    ObjectRef totalCoinParentObject;
    ObjectRef restrictedInGameCanvas;
    ObjectRef preGameParent;
    ObjectRef inGameParent;
    ObjectRef endGameParent;
    ObjectRef storeParent;
    ObjectRef tutorialParent;
    ObjectRef preGameTutorialParent;
    ObjectRef inGameProgressPrent;
    ObjectRef healthBarParent;
    ObjectRef winGameParent;
    ObjectRef loseGameParent;
    ObjectRef unlockedItemBackground;
    ObjectRef unlockedItemParent;
    engine::Ref<engine::Text> totalCoinText;
    engine::Ref<engine::Text> levelNumberText;
    engine::Ref<engine::Button> storeOpenButton;
    engine::Ref<engine::Button> storeCloseButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> skipLevelButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> startButtonFullScreen;
    engine::Ref<engine::Button> startButtonSmall;
    engine::Ref<engine::Button> nexLevelButton;
    engine::Ref<engine::Button> loseLevelButton;

    bool _isDuplicate = false;
};

} // namespace frame
