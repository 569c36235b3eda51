#include "game/level/LevelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game
{
namespace
{
constexpr float SlideAwayDistance = 50.0f;
constexpr float SlideAwayDuration = 1.25f;
} // namespace

engine::Vector3 LevelController::GetTypePosition() const
{
    return _typePosition ? _typePosition->Position() : GetTransform().Position();
}

void LevelController::DestroyDelayed()
{
    // A tween never calls back once its target is destroyed, so this controller still lives then.
    engine::Tweens::MoveY(GetTransform(), GetTransform().Position().y - SlideAwayDistance, SlideAwayDuration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { engine::GameObject::Destroy(GetGameObject()); });
}

void LevelController::OnDestroy()
{
    engine::Tweens::Kill(GetTransform(), false);
}

} // namespace game
