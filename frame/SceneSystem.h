#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "frame/SceneTypes.h"

namespace frame
{

/// Moves the application along its build list: the logo scene hands over to the loading
/// scene after 1 s, the loading scene loads the game scene of the current level after 0.5 s,
/// a game scene announces its start (OnSceneStart), and in any scene OnSceneEnd loads the
/// game scene of the level current by then.
class SceneSystem : public engine::Component
{
public:
    static constexpr float LogoSeconds = 1.0f;
    static constexpr float LoadingSeconds = 0.5f;
    /// The first game scene of the build list.
    static constexpr int FirstGameScene = 2;

    /// Read by no logic; kept for the scene templates.
    bool hasTutorial = false;
    /// A level load waits 0.5 s and loads asynchronously instead of replacing the scene at once.
    bool interstitialLoadingScene = false;
    /// Every level plays in the first game scene.
    bool singleSceneGame = false;
    /// Progress (0 to 1) of the asynchronous load LoadGameScene runs, updated once a frame.
    float loadingProgress = 0.0f;
    SceneTypes sceneType = SceneTypes::None;
    /// The scene system of the current scene: the first live one. A destroyed holder reads as
    /// null, so the next scene's scene system takes its place.
    static inline engine::Ref<SceneSystem> instance;

    /// The build index of the game scene for level `level` in a build of `sceneCount` scenes:
    /// the levels cycle through the game scenes, ((level - 1) rem G) + 2 with G game scenes
    /// (the remainder truncated toward zero). A build without game scenes (G of 0 or less)
    /// gives an index the build does not hold, which the scene loader then refuses.
    static int GameSceneFor(int level, int sceneCount);

    /// Loads the game scene of the current level again (a restart button).
    void RestartGame();
    /// Handler of OnSceneEnd: loads the game scene of the current level.
    void SceneEndSceneSystem();

    static void Describe(engine::TypeBuilder<SceneSystem>& type);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void LoadLevel();
    int SceneToLoad() const;
    void SceneLoader();
    engine::Routine LoadLoadingScene();
    engine::Routine LoadGameScene();
    void SetEvents(bool enable);
};

} // namespace frame
