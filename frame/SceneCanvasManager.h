#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine
{
class Button;
}

namespace frame
{

/// Binds a button of a test scene to the persistent TestSceneLoader: a click steps to the
/// next scene of the build. Nothing is wired without a button, and a click while no loader
/// exists does nothing.
class SceneCanvasManager : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<SceneCanvasManager>& type);

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> nextButton;
};

} // namespace frame
