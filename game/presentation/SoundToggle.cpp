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

void SoundToggle::OnEnable()
{
    // The state may also change from outside the game (a web page's own mute button).
    engine::Audio::OnMutedChanged.Subscribe(this, &SoundToggle::MutedChanged);
}

void SoundToggle::OnDisable()
{
    engine::Audio::OnMutedChanged.Unsubscribe(this, &SoundToggle::MutedChanged);
}

void SoundToggle::Toggle()
{
    engine::Audio::SetMuted(!engine::Audio::IsMuted());
    ShowState();
}

void SoundToggle::MutedChanged(bool)
{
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
