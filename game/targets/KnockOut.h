#pragma once

namespace engine
{
class ParticleSystem;
}

namespace game
{

/// What a player sees and hears when a target is knocked out, the same for figures and square
/// targets: its burst, the knock-out sound and a small punch of the screen.
class KnockOut
{
public:
    /// The shake of the screen: world units and seconds.
    static constexpr float PunchStrength = 0.14f;
    static constexpr float PunchSeconds = 0.35f;

    /// Plays it all; a null burst shows none (a target that plays its own).
    static void Play(engine::ParticleSystem* burst);
};

} // namespace game
