/*
 * Sizes the fill bar from the scene system's progress in Update, leaving its height alone.
 */
#include "frame/LoadingProgressBar.h"

#include "engine/ui/RectTransform.h"
#include "frame/SceneSystem.h"

#include <algorithm>

namespace frame
{

void LoadingProgressBar::Describe(engine::TypeBuilder<LoadingProgressBar>& type)
{
    type.Field("_fill", &LoadingProgressBar::_fill).Field("_fullWidth", &LoadingProgressBar::_fullWidth);
}

void LoadingProgressBar::Update()
{
    SceneSystem* scenes = SceneSystem::instance.Get();
    if (!_fill || scenes == nullptr)
    {
        return;
    }
    // Clamping keeps the bar within its full width; progress 0.25 with the default 100 gives 25
    // pixels.
    float progress = std::clamp(scenes->loadingProgress, 0.0f, 1.0f);
    _fill->SetSizeDelta({_fullWidth * progress, _fill->SizeDelta().y});
}

} // namespace frame
