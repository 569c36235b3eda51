#include "frame/SceneSystem.h"

#include "engine/core/PendingWork.h"
#include "engine/core/SceneManager.h"
#include "frame/EventManager.h"
#include "frame/PreferenceManager.h"

namespace frame
{

void SceneSystem::Describe(engine::TypeBuilder<SceneSystem>& type)
{
    type.Field("hasTutorial", &SceneSystem::hasTutorial)
        .Field("interstitialLoadingScene", &SceneSystem::interstitialLoadingScene)
        .Field("singleSceneGame", &SceneSystem::singleSceneGame)
        .Field("sceneType", &SceneSystem::sceneType)
        .Method("RestartGame", &SceneSystem::RestartGame);
}

int SceneSystem::GameSceneFor(int level, int sceneCount)
{
    int gameScenes = sceneCount - FirstGameScene;
    int offset = level - 1;
    // Without game scenes the remainder is taken as the number itself: the index lies past
    // the build and the load is refused.
    if (gameScenes != 0)
    {
        offset %= gameScenes;
    }
    return offset + FirstGameScene;
}

void SceneSystem::Awake()
{
    if (!instance)
    {
        instance = this;
    }
    SetEvents(true);
}

void SceneSystem::Start()
{
    SceneLoader();
}

void SceneSystem::OnDisable()
{
    SetEvents(false);
}

void SceneSystem::RestartGame()
{
    LoadLevel();
}

void SceneSystem::SceneEndSceneSystem()
{
    LoadLevel();
}

void SceneSystem::LoadLevel()
{
    if (interstitialLoadingScene)
    {
        StartCoroutine(LoadGameScene());
    }
    else
    {
        engine::SceneManager::LoadScene(SceneToLoad());
    }
}

int SceneSystem::SceneToLoad() const
{
    if (singleSceneGame)
    {
        return FirstGameScene;
    }
    return GameSceneFor(PreferenceManager::CurrentLevel(), engine::SceneManager::SceneCountInBuildSettings());
}

void SceneSystem::SceneLoader()
{
    switch (sceneType)
    {
        case SceneTypes::Logo:
            StartCoroutine(LoadLoadingScene());
            break;
        case SceneTypes::Loading:
            StartCoroutine(LoadGameScene());
            break;
        case SceneTypes::Game:
            EventManager::SceneStartEvent();
            break;
        case SceneTypes::None:
            break;
    }
}

engine::Routine SceneSystem::LoadLoadingScene()
{
    // The scene flow will move on by itself: a scripted run is not over while it waits.
    engine::PendingWork moving;
    co_await engine::WaitForSeconds{LogoSeconds};
    engine::SceneManager::LoadScene(1);
}

engine::Routine SceneSystem::LoadGameScene()
{
    engine::PendingWork moving;
    co_await engine::WaitForSeconds{LoadingSeconds};
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(SceneToLoad());
    // A refused load (an index outside the build) leaves the scene as it is.
    while (load && load->Progress < 1.0f)
    {
        loadingProgress = load->Progress;
        co_await engine::EndOfFrame{};
    }
}

void SceneSystem::SetEvents(bool enable)
{
    if (enable)
    {
        EventManager::OnSceneEnd.Subscribe(this, &SceneSystem::SceneEndSceneSystem);
    }
    else
    {
        EventManager::OnSceneEnd.Unsubscribe(this, &SceneSystem::SceneEndSceneSystem);
    }
}

} // namespace frame
