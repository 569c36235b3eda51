#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Sequence.h"

namespace engine
{
class RectTransform;
}

namespace frame
{

/// Animates the UI element it sits on from edit-time settings alone: its anchored position
/// and scale from start to end, its rotation from `_endRot` back to `_startRot`, all joined in
/// one sequence of `_animationTime` seconds that may loop. The sequence is killed, not
/// completed, when the element is destroyed; disabling the component leaves it playing.
class GenericTweenUI : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<GenericTweenUI>& type);

    const engine::Sequence& GetSequence() const { return _sequence; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Sequence _sequence;
    bool _isIndependentFromTimeScale = false;
    float _animationTime = 1.0f;
    engine::Ease _animationEase = engine::Ease::Linear;
    bool _canLoop = false;
    int _loopCount = -1;
    engine::LoopType _loopType = engine::LoopType::Yoyo;
    bool _posChange = true;
    engine::Vector2 _startPos;
    engine::Vector2 _endPos;
    bool _scaleChange = false;
    engine::Vector3 _startScale = engine::Vector3::One();
    engine::Vector3 _endScale = engine::Vector3::One();
    bool _rotChange = false;
    engine::Vector3 _startRot;
    engine::Vector3 _endRot;
};

} // namespace frame
