/*
 * Start attaches one listener to the button; the listener looks the loader up at each click rather
 * than at wiring time, so a loader created later still works.
 */
#include "frame/SceneCanvasManager.h"

#include "engine/ui/Button.h"
#include "frame/TestSceneLoader.h"

namespace frame
{

void SceneCanvasManager::Describe(engine::TypeBuilder<SceneCanvasManager>& type)
{
    type.Field("nextButton", &SceneCanvasManager::nextButton);
}

void SceneCanvasManager::Start()
{
    if (!nextButton)
    {
        return;
    }
    nextButton->OnClick().AddListener(
        []
        {
            if (TestSceneLoader* loader = TestSceneLoader::Instance())
            {
                loader->LoadNextScene();
            }
        });
}

} // namespace frame
