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
}

void SoundToggle::Toggle()
{
    engine::Audio::SetMuted(!engine::Audio::IsMuted());
    ShowState();
}

void SoundToggle::ShowState()
{
    if (_label)
    {
        _label->SetText(engine::Audio::IsMuted() ? "\u266A off" : "\u266A on");
    }
}

} // namespace game
