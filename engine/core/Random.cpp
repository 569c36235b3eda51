#include "engine/core/Random.h"

#include <random>

namespace engine
{
namespace
{
std::mt19937& Generator()
{
    static std::mt19937 generator(Random::DefaultSeed);
    return generator;
}

std::uint32_t& LastSeed()
{
    static std::uint32_t seed = Random::DefaultSeed;
    return seed;
}
} // namespace

void Random::Seed(std::uint32_t seed)
{
    LastSeed() = seed;
    Generator().seed(seed);
}

void Random::Restart()
{
    Generator().seed(LastSeed());
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Generator());
}

float Random::Range(float minInclusive, float maxInclusive)
{
    if (maxInclusive <= minInclusive)
    {
        return minInclusive;
    }
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Generator());
}

float Random::Value()
{
    return Range(0.0f, 1.0f);
}

} // namespace engine
