/*
 * Sets up a key's picture and dots from its letter data and raises SpawnLetter with that letter on
 * a click.
 */
#include "game/typing/KeyboardKey.h"

#include "game/level/Actions.h"

namespace game
{

void KeyboardKey::Awake()
{
    InitKey();
    _keyButton = GetComponent<engine::Button>();
    if (_keyButton)
    {
        _keyButton->OnClick().AddListener(this, &KeyboardKey::HandleKeyPress);
    }
}

void KeyboardKey::InitKey()
{
    if (!_letterData)
    {
        return;
    }
    if (_textImage)
    {
        _textImage->SetSprite(_letterData->LetterSprite());
    }
    if (_dotText)
    {
        int width = _letterData->LetterSpace;
        // A width of 3 gives three dots; the check keeps a negative width from becoming a huge
        // unsigned count.
        _dotText->SetText(width > 0 ? std::string(static_cast<std::size_t>(width), '.') : std::string());
    }
}

void KeyboardKey::HandleKeyPress()
{
    Actions::SpawnLetter.Raise(_letterData.Get());
}

} // namespace game
