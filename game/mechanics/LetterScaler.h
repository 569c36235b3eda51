#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game
{

class Letter;

/// A trigger zone that turns and resizes each letter passing through it, once per letter:
/// a letter coming back is left alone, a gate's copy is a new letter and is handled.
class LetterScaler : public engine::Component
{
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Describe(engine::TypeBuilder<LetterScaler>& type)
    {
        type.Field("_isRotatable", &LetterScaler::_isRotatable)
            .Field("_rotateAngle", &LetterScaler::_rotateAngle)
            .Field("_rotateTime", &LetterScaler::_rotateTime)
            .Field("_isScalable", &LetterScaler::_isScalable)
            .Field("_scaleAfterContact", &LetterScaler::_scaleAfterContact)
            .Field("_scaleTime", &LetterScaler::_scaleTime);
    }

private:
    bool _isRotatable = false;
    float _rotateAngle = 0.0f;
    float _rotateTime = 0.5f;
    bool _isScalable = false;
    float _scaleAfterContact = 1.0f;
    float _scaleTime = 0.5f;
    std::vector<engine::Ref<Letter>> _contactedLetters;
};

} // namespace game
