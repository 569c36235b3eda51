/*
 * Adds one to the active scene's build index and loads that, so from scene 2 a call requests scene
 * 3.
 */
#include "frame/TestSceneLoader.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace frame
{

void TestSceneLoader::Describe(engine::TypeBuilder<TestSceneLoader>& type)
{
    type.Method("LoadNextScene", &TestSceneLoader::LoadNextScene);
}

void TestSceneLoader::LoadNextScene()
{
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().BuildIndex() + 1);
}

} // namespace frame
