#pragma once

#include "engine/core/Component.h"

namespace frame
{

/// Forwards a demonstration scene to the first game scene one second (of game time) after
/// its first frame.
class NextSceneLoad : public engine::Component
{
public:
    static constexpr float DelaySeconds = 1.0f;

protected:
    void Start() override;

private:
    engine::Routine LoadNext();
};

} // namespace frame
