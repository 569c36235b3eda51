/*
 * Forwards each call to the current runtime without keeping any state. A runtime must exist when
 * these are called, since the pointer from Current is used unchecked.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Runtime.h"

namespace engine
{

void SceneManager::LoadScene(int buildIndex)
{
    Runtime::Current()->RequestLoad(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    return Runtime::Current()->RequestLoadAsync(buildIndex);
}

Scene& SceneManager::GetActiveScene()
{
    return Runtime::Current()->ActiveScene();
}

int SceneManager::SceneCountInBuildSettings()
{
    return Runtime::Current()->SceneCount();
}

} // namespace engine
