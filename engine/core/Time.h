#pragma once

namespace engine
{

/// Game time of the running frame loop (its clocks belong to the current RuntimeContext: a new
/// runtime starts at zero). Scaled time advances by delta × time scale and
/// stands still at time scale 0; unscaled time always advances by the real delta.
class Time
{
public:
    /// One fixed step: 1/60 s, so that at the 60 frames a second the game runs every frame
    /// does one step and costs the same.
    static constexpr float FixedDeltaTime = 1.0f / 60.0f;

    static float GameTime();
    static float UnscaledTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
    /// The clocks in full precision, for the engine's own schedulers.
    static double GameTimeExact();
    static double UnscaledTimeExact();

    /// Advances the clocks by one frame of real duration dt; called by the runtime only.
    static void Advance(float dt);
};

} // namespace engine
