/*
 * Builds one tween sequence from the described settings. Awake creates it empty, Start joins a
 * tween for each change that is switched on, and OnDestroy kills it. Joined tweens run side by
 * side, and all of them use the same duration and ease.
 */
#include "frame/GenericTweenUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace frame
{

void GenericTweenUI::Describe(engine::TypeBuilder<GenericTweenUI>& type)
{
    type.Field("_isIndependentFromTimeScale", &GenericTweenUI::_isIndependentFromTimeScale)
        .Field("_animationTime", &GenericTweenUI::_animationTime)
        .Field("_animationEase", &GenericTweenUI::_animationEase)
        .Field("_canLoop", &GenericTweenUI::_canLoop)
        .Field("_loopCount", &GenericTweenUI::_loopCount)
        .Field("_loopType", &GenericTweenUI::_loopType)
        .Field("_posChange", &GenericTweenUI::_posChange)
        .Field("_startPos", &GenericTweenUI::_startPos)
        .Field("_endPos", &GenericTweenUI::_endPos)
        .Field("_scaleChange", &GenericTweenUI::_scaleChange)
        .Field("_startScale", &GenericTweenUI::_startScale)
        .Field("_endScale", &GenericTweenUI::_endScale)
        .Field("_rotChange", &GenericTweenUI::_rotChange)
        .Field("_startRot", &GenericTweenUI::_startRot)
        .Field("_endRot", &GenericTweenUI::_endRot);
}

void GenericTweenUI::Awake()
{
    // The cast gives null on an object with a plain transform; Start then leaves out the position
    // tween, while scale and rotation still work.
    _rectTransform = dynamic_cast<engine::RectTransform*>(&GetTransform());
    _sequence = engine::Tweens::NewSequence();
}

void GenericTweenUI::Start()
{
    if (_isIndependentFromTimeScale)
    {
        _sequence.SetUpdate(true);
    }
    engine::RectTransform* rect = _rectTransform.Get();
    if (_posChange && rect != nullptr)
    {
        // The two lambdas hold the raw pointer, so the sequence must not outlive the element; the
        // kill in OnDestroy ends their use.
        _sequence.Join(engine::Tweens::AnchorPos(
                           *rect, [rect] { return rect->AnchoredPosition(); },
                           [rect](engine::Vector2 p) { rect->SetAnchoredPosition(p); }, _endPos, _animationTime)
                           .From(_startPos)
                           .SetEase(_animationEase));
    }
    if (_scaleChange)
    {
        _sequence.Join(
            engine::Tweens::Scale(GetTransform(), _endScale, _animationTime).From(_startScale).SetEase(_animationEase));
    }
    if (_rotChange)
    {
        // The rotation runs from the end angles back to the start angles.
        _sequence.Join(
            engine::Tweens::Rotate(GetTransform(), _startRot, _animationTime).From(_endRot).SetEase(_animationEase));
    }
    if (_canLoop)
    {
        // Looping is set on the sequence, not on the single tweens, so the parts repeat together.
        // With _canLoop off, _loopCount and _loopType have no effect.
        _sequence.SetLoops(_loopCount, _loopType);
    }
}

void GenericTweenUI::OnDestroy()
{
    _sequence.Kill();
}

} // namespace frame
