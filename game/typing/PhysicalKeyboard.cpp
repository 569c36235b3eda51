/*
 * Polls the hardware keys every frame and passes new presses on: letters and space as key codes,
 * backspace as RemoveLetter, return as the go key.
 */
#include "game/typing/PhysicalKeyboard.h"

#include "engine/input/Input.h"
#include "game/level/Actions.h"

namespace game
{

void PhysicalKeyboard::Update()
{
    using engine::Input;
    using engine::KeyCode;
    // A closed keyboard blocks all keys; with none linked, typing still works but return does
    // nothing.
    if (_keyboard && !_keyboard->IsOpen())
    {
        return;
    }
    for (int code = static_cast<int>(KeyCode::A); code <= static_cast<int>(KeyCode::Z); ++code)
    {
        if (Input::GetKeyDown(static_cast<KeyCode>(code)))
        {
            Actions::OnKeyPressed.Raise(code);
        }
    }
    if (Input::GetKeyDown(KeyCode::Space))
    {
        Actions::OnKeyPressed.Raise(static_cast<int>(KeyCode::Space));
    }
    if (Input::GetKeyDown(KeyCode::Backspace))
    {
        Actions::RemoveLetter.Raise();
    }
    if (Input::GetKeyDown(KeyCode::Return) && _keyboard)
    {
        _keyboard->ActivateGame();
    }
}

} // namespace game
