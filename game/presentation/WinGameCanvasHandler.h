#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"
#include "game/level/CurrentLevelData.h"

namespace engine
{
class Text;
}

namespace game
{

/// The level-up banner: when a level has been cleared (OnLevelEnd) a label with the new level
/// index slides in from the start point's height, holds, slides on to the end point's height
/// and hides, 3 s in all. Only its height moves. Its tweens die with it, without completing.
class WinGameCanvasHandler : public engine::Component
{
public:
    static constexpr float MoveSeconds = 1.0f;
    static constexpr float HoldSeconds = 2.0f;
    static constexpr float LeaveSeconds = 1.0f;

    static void Describe(engine::TypeBuilder<WinGameCanvasHandler>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartLevelUpAnimation();
    engine::Routine LevelUpAnimation();

    engine::Ref<CurrentLevelData> _currentLevel;
    engine::Ref<engine::Text> _bannerText;
    engine::Ref<engine::Transform> _levelEndEndPoint;
    engine::Ref<engine::Transform> _levelEndStartPoint;
    engine::Vector3 _cachedPosition;
};

} // namespace game
