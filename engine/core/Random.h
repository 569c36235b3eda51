#pragma once

#include <cstdint>

namespace engine
{

/// The shared pseudo-random generator of the current run (one per RuntimeContext). Seeded from
/// the command line (or a test) so that runs repeat exactly; a new runtime starts at the seed
/// last given outside it, DefaultSeed when none was.
class Random
{
public:
    /// The seed a process starts with when nothing seeds the generator.
    static constexpr std::uint32_t DefaultSeed = 12345u;

    static void Seed(std::uint32_t seed);
    /// Starts the run's generator over from the seed it started at or was last given, so that what
    /// follows draws the same numbers as it would at the start of the run.
    static void Restart();
    /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A uniform float in [0, 1].
    static float Value();
};

} // namespace engine
