/*
 * When a letter's own collider enters for the first time, the letter is remembered and up to two
 * tweens start on its transform, rotation and scale, each behind its own flag. Nothing here
 * removes remembered letters.
 */
#include "game/mechanics/LetterScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/typing/Letter.h"

#include <algorithm>

namespace game
{

void LetterScaler::OnTriggerEnter2D(engine::Collider2D& other)
{
    Letter* letter = other.GetGameObject().GetComponent<Letter>();
    if (letter == nullptr)
    {
        return;
    }
    engine::Ref<Letter> ref(*letter);
    if (std::find(_contactedLetters.begin(), _contactedLetters.end(), ref) != _contactedLetters.end())
    {
        return;
    }
    // Recorded before the flags are tested, so a letter counts as handled even when both are off.
    _contactedLetters.push_back(ref);
    // Both tweens move the letter's own transform while its body keeps falling.
    engine::Transform& t = letter->GetTransform();
    if (_isRotatable)
    {
        engine::Vector3 euler = t.EulerAngles();
        engine::Tweens::Rotate(t, {euler.x, euler.y, _rotateAngle}, _rotateTime);
    }
    if (_isScalable)
    {
        engine::Tweens::Scale(t, {_scaleAfterContact, _scaleAfterContact, t.LocalScale().z}, _scaleTime)
            .SetEase(engine::Ease::Linear);
    }
}

} // namespace game
