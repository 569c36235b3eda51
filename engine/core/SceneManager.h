#pragma once

#include "engine/core/AsyncOperation.h"

#include <memory>

namespace engine
{

class Scene;

/// Scene loading by build index, as the game sees it (forwards to the current runtime).
class SceneManager
{
public:
    /// Loads the scene after the current frame, replacing the active one. An index outside
    /// the build list is refused with a logged error and the current scene stays.
    static void LoadScene(int buildIndex);
    /// Starts an asynchronous load; null (and a logged error) for an index outside the build.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene& GetActiveScene();
    static int SceneCountInBuildSettings();
};

} // namespace engine
