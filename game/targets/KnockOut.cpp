#include "game/targets/KnockOut.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace game
{

void KnockOut::Play(engine::ParticleSystem* burst)
{
    if (burst != nullptr)
    {
        burst->Play();
    }
    engine::Audio::Play("knockout");
    // A small punch of the screen sells the hit.
    if (engine::Camera* camera = engine::Camera::Main())
    {
        camera->Punch(PunchStrength, PunchSeconds);
    }
}

} // namespace game
