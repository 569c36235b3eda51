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
    engine::Ref<engine::GameObject> self(GetGameObject());
    engine::Tweens::MoveY(GetTransform(), GetTransform().Position().y - SlideAwayDistance, SlideAwayDuration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(
            [self]
            {
                if (self)
                {
                    engine::GameObject::Destroy(*self);
                }
            });
}

void LevelController::OnDestroy()
{
    if (engine::Tweens::IsTweening(GetTransform()))
    {
        engine::Tweens::Kill(GetTransform(), false);
    }
}

} // namespace game
