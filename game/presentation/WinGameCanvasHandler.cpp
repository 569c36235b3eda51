/*
 * Runs the level-up banner as a coroutine started by OnLevelEnd. Awake hides the label and records
 * its resting position; each run then shows it with the current level index, slides it in, holds
 * it, slides it out and hides it again. The timing comes from waits beside the tweens, so the move
 * durations and the waits have to be changed together.
 */
#include "game/presentation/WinGameCanvasHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/level/Actions.h"

#include <string>

namespace game
{

void WinGameCanvasHandler::Describe(engine::TypeBuilder<WinGameCanvasHandler>& type)
{
    type.Field("_currentLevel", &WinGameCanvasHandler::_currentLevel)
        .Field("_bannerText", &WinGameCanvasHandler::_bannerText)
        .Field("_levelEndEndPoint", &WinGameCanvasHandler::_levelEndEndPoint)
        .Field("_levelEndStartPoint", &WinGameCanvasHandler::_levelEndStartPoint);
}

void WinGameCanvasHandler::Awake()
{
    _bannerText->GetGameObject().SetActive(false);
    // Must be read before any animation moves the label, because each run starts from this
    // position.
    _cachedPosition = _bannerText->GetTransform().Position();
}

void WinGameCanvasHandler::OnEnable()
{
    Actions::OnLevelEnd.Subscribe(this, &WinGameCanvasHandler::StartLevelUpAnimation);
}

void WinGameCanvasHandler::OnDisable()
{
    Actions::OnLevelEnd.Unsubscribe(this, &WinGameCanvasHandler::StartLevelUpAnimation);
}

void WinGameCanvasHandler::OnDestroy()
{
    // The label may already be gone when this component is destroyed, so it is tested before its
    // transform is used.
    if (_bannerText && engine::Tweens::IsTweening(_bannerText->GetTransform()))
    {
        engine::Tweens::Kill(_bannerText->GetTransform());
    }
}

void WinGameCanvasHandler::StartLevelUpAnimation()
{
    StartCoroutine(LevelUpAnimation());
}

engine::Routine WinGameCanvasHandler::LevelUpAnimation()
{
    engine::Transform& label = _bannerText->GetTransform();
    _bannerText->GetGameObject().SetActive(true);
    // The level system has already moved the index on to the level that comes next.
    _bannerText->SetText(std::to_string(_currentLevel->CurrentLevel));
    // The previous run left the label at the end point's height. The from-tween below takes the
    // current height as its destination, so the resting position has to be set first.
    label.SetPosition(_cachedPosition);

    // A from-tween: the label jumps to the start height and moves back to its resting height.
    engine::Tweens::MoveY(label, _levelEndStartPoint->Position().y, MoveSeconds).SetEase(engine::Ease::OutBack).From();
    // Counted from the start of the slide: 1 s of movement, then 1 s at rest.
    co_await engine::WaitForSeconds{HoldSeconds};

    engine::Tweens::MoveY(label, _levelEndEndPoint->Position().y, LeaveSeconds).SetEase(engine::Ease::OutBack);
    co_await engine::WaitForSeconds{LeaveSeconds};

    // Reached once the leaving move has had its full second; hiding earlier would cut the slide
    // short.
    _bannerText->GetGameObject().SetActive(false);
}

} // namespace game
