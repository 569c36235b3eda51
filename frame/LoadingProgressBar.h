#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine
{
class RectTransform;
}

namespace frame
{

/// Shows the scene system's loadingProgress as the width of a fill bar: empty at 0, `_fullWidth`
/// pixels at 1.
class LoadingProgressBar : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<LoadingProgressBar>& type);

protected:
    void Update() override;

private:
    engine::Ref<engine::RectTransform> _fill;
    float _fullWidth = 100.0f;
};

} // namespace frame
