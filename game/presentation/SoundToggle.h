#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/typing/KeyboardHandler.h"

namespace game
{

/// The mute switch: a button bound to Toggle, and the M key while the keyboard is closed
/// (while it is open, M types an M). The choice is kept in the preference store; the label
/// shows the current state, also when something else changed it.
class SoundToggle : public engine::Component
{
public:
    void Toggle();

    static void Describe(engine::TypeBuilder<SoundToggle>& type)
    {
        type.Field("_keyboard", &SoundToggle::_keyboard)
            .Field("_label", &SoundToggle::_label)
            .Method("Toggle", &SoundToggle::Toggle);
    }

protected:
    void Start() override { ShowState(); }
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MutedChanged(bool muted);
    void ShowState();

    engine::Ref<KeyboardHandler> _keyboard;
    engine::Ref<engine::Text> _label;
};

} // namespace game
