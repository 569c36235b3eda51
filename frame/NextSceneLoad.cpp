/*
 * Waits in a coroutine, then loads the first game scene.
 */
#include "frame/NextSceneLoad.h"

#include "engine/core/PendingWork.h"
#include "engine/core/SceneManager.h"
#include "frame/SceneSystem.h"

namespace frame
{

void NextSceneLoad::Start()
{
    StartCoroutine(LoadNext());
}

engine::Routine NextSceneLoad::LoadNext()
{
    // A local of the coroutine, so it lives through the wait and the load call.
    engine::PendingWork moving;
    co_await engine::WaitForSeconds{DelaySeconds};
    engine::SceneManager::LoadScene(SceneSystem::FirstGameScene);
}

} // namespace frame
