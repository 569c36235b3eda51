// The page's own controls reach the game through these functions (Module._typedrop_...): the
// page's mute button is the game's sound switch, kept in the preference store like the one on
// the canvas, so both always show the same state and it survives a reload.
#include "engine/audio/AudioSystem.h"

#include <emscripten.h>

extern "C"
{

    /// 1 when the game's sound is muted, 0 otherwise (also 0 before the game has started).
    EMSCRIPTEN_KEEPALIVE int typedrop_sound_muted()
    {
        return engine::Audio::IsMuted() ? 1 : 0;
    }

    /// Mutes (1) or unmutes (0) the game's sound and stores the choice. Does nothing before the
    /// game has started.
    EMSCRIPTEN_KEEPALIVE void typedrop_set_sound_muted(int muted)
    {
        engine::Audio::SetMuted(muted != 0);
    }
}
