#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine
{
class Text;
}

namespace frame
{

/// Shows the frame's level number as "#" and the number ("#1" on a first run), filled once
/// before the first frame.
class LevelCounterUI : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<LevelCounterUI>& type);

protected:
    void Start() override;

private:
    engine::Ref<engine::Text> _currentLevelText;
};

} // namespace frame
