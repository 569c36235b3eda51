/*
 * Plays a knock for collisions that are hard enough, with a volume that follows the impact speed.
 */
#include "game/presentation/LetterImpactSound.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Mathf.h"
#include "engine/physics2d/Collision2D.h"

namespace game
{

void LetterImpactSound::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.ImpactSpeed < SilentBelow)
    {
        return;
    }
    // A speed of 6 gives 0.5 here and a volume of 0.575; from 12 upwards it stays at 1.
    float loudness = engine::Mathf::Clamp01(collision.ImpactSpeed / FullAt);
    engine::Audio::Play("impact", 0.15f + 0.85f * loudness, MinGapSeconds);
}

} // namespace game
