#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LetterData.h"

namespace game
{

/// A letter key of the on-screen keyboard: shows its letter's picture and width in dots and
/// raises SpawnLetter with its letter when tapped.
class KeyboardKey : public engine::Component
{
public:
    void InitKey();
    void HandleKeyPress();

    static void Describe(engine::TypeBuilder<KeyboardKey>& type)
    {
        type.Field("_letterData", &KeyboardKey::_letterData)
            .Field("_textImage", &KeyboardKey::_textImage)
            .Field("_dotText", &KeyboardKey::_dotText)
            .Field("_keyText", &KeyboardKey::_keyText);
    }

protected:
    void Awake() override;

private:
    engine::Ref<LetterData> _letterData;
    engine::Ref<engine::Image> _textImage;
    engine::Ref<engine::Text> _dotText;
    engine::Ref<engine::Text> _keyText;
    engine::Ref<engine::Button> _keyButton;
};

} // namespace game
