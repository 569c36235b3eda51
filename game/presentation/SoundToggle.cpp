#include "game/presentation/SoundToggle.h"

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"

namespace game
{

void SoundToggle::Update()
{
    bool typing = _keyboard && _keyboard->IsOpen();
    if (!typing && engine::Input::GetKeyDown(engine::KeyCode::M))
    {
        Toggle();
    }
    // The state may also change from outside the game (a web page's own mute button).
    if (engine::Audio::IsMuted() != _shownMuted)
    {
        ShowState();
    }
}

void SoundToggle::Toggle()
{
    engine::Audio::SetMuted(!engine::Audio::IsMuted());
    ShowState();
}

void SoundToggle::ShowState()
{
    _shownMuted = engine::Audio::IsMuted();
    if (_label)
    {
        _label->SetText(_shownMuted ? "\u266A off" : "\u266A on");
    }
}

} // namespace game
