#pragma once

#include "engine/core/PersistentSingleton.h"
#include "engine/core/TypeBuilder.h"

namespace frame
{

/// A scene loader for test and demonstration scenes that lives from its creation to the end
/// of the application and steps through the build list one scene at a time.
class TestSceneLoader : public engine::PersistentSingleton<TestSceneLoader>
{
public:
    /// Replaces the active scene by the next one of the build list. On the last scene the
    /// request is refused by the scene loader and the scene stays (no wrap-around).
    void LoadNextScene();

    static void Describe(engine::TypeBuilder<TestSceneLoader>& type);
};

} // namespace frame
