#include "engine/core/Random.h"

#include "engine/core/RuntimeContext.h"

#include <random>

namespace engine
{
namespace
{
struct Generator : ContextState
{
    /// The seed last given in this context, or the one it started at.
    std::uint32_t Seed = Random::DefaultSeed;
    std::mt19937 Engine;

    Generator()
    {
        // A run starts at the seed given outside it (the command line's, say), not where an
        // outer run's draws left the generator.
        for (RuntimeContext* outer = RuntimeContext::Current().Outer(); outer != nullptr; outer = outer->Outer())
        {
            if (const Generator* given = outer->Find<Generator>())
            {
                Seed = given->Seed;
                break;
            }
        }
        Engine.seed(Seed);
    }
};

std::mt19937& Engine()
{
    return RuntimeContext::Current().State<Generator>().Engine;
}
} // namespace

void Random::Seed(std::uint32_t seed)
{
    Generator& generator = RuntimeContext::Current().State<Generator>();
    generator.Seed = seed;
    generator.Engine.seed(seed);
}

void Random::Restart()
{
    Generator& generator = RuntimeContext::Current().State<Generator>();
    generator.Engine.seed(generator.Seed);
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive)
{
    if (maxInclusive <= minInclusive)
    {
        return minInclusive;
    }
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Engine());
}

float Random::Value()
{
    return Range(0.0f, 1.0f);
}

} // namespace engine
