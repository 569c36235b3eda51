/*
 * Checks the life of a particle burst: when particles appear, how long they last, how they move,
 * and how seed, palette and floor shape them. The fixture places an emitter at (3, 4) with 12
 * particles, a lifetime of 0.5 s and a speed of 2, and runs one frame so it has started. Play
 * emits at once, so tests can read the particles before a frame passes, and then advance the
 * runtime to see them age, fall or end.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{
using namespace engine;

// One frame at 60 per second. Tests pass it to the runtime and also work out expected speeds from
// it.
constexpr float Dt = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _runtime.SetBuildList({{"Particles", nullptr}});
        _runtime.LoadSceneNow(0);
        auto& go = GameObject::Create("Burst");
        go.GetTransform().SetPosition({3, 4, 0});
        _particles = &go.AddComponent<ParticleSystem>();
        _particles->SetBurstCount(12);
        _particles->SetLifetime(0.5f);
        _particles->SetSpeed(2.0f);
        _runtime.Frame(Dt); // Start
    }

    Runtime _runtime;
    // Points at the component on the emitter's game object, which the fixture doesn't delete.
    ParticleSystem* _particles = nullptr;
};

// The count and playing state are separate expectations, because particles can outlive the playing
// state and the playing state can outlive the particles.
struct BurstCase
{
    const char* name;
    std::function<void(ParticleSystem&, Runtime&)> act;
    int count;
    bool playing;
};

TEST_F(ParticleSystemTest, PlayStopClearAndLifetimeTable)
{
    const BurstCase cases[] = {
        {"play emits the burst", [](ParticleSystem& p, Runtime&) { p.Play(); }, 12, true},
        {"play while playing adds nothing",
         [](ParticleSystem& p, Runtime& rt)
         {
             p.Play();
             rt.Frame(Dt);
             p.Play();
         },
         12, true},
        {"particles live through most of their lifetime",
         [](ParticleSystem& p, Runtime& rt)
         {
             p.Play();
             // 0.45 s stays under the 0.5 s lifetime. The next case runs 0.55 s, past it, so the
             // two hold the end of the burst between them.
             rt.RunFor(0.45f, Dt);
         },
         12, true},
        {"the burst ends after its lifetime",
         [](ParticleSystem& p, Runtime& rt)
         {
             p.Play();
             rt.RunFor(0.55f, Dt);
         },
         0, false},
        {"stop keeps the particles alive",
         [](ParticleSystem& p, Runtime& rt)
         {
             p.Play();
             // Stop ends the playing state only. The 12 particles fly on, and a later Play may
             // emit again, which is how another case reaches 24.
             p.Stop();
             rt.Frame(Dt);
         },
         12, false},
        {"clear removes the particles but not the playing state",
         [](ParticleSystem& p, Runtime&)
         {
             p.Play();
             p.Clear();
         },
         0, true},
        {"play after stop emits a new burst beside the old one",
         [](ParticleSystem& p, Runtime&)
         {
             p.Play();
             p.Stop();
             p.Play();
         },
         24, true},
        {"an empty burst does not play",
         [](ParticleSystem& p, Runtime&)
         {
             p.SetBurstCount(0);
             p.Play();
         },
         0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both calls are needed between cases. Clear leaves the playing state on, and Play does
        // nothing while playing, so a leftover state would swallow the next case's burst.
        _particles->Stop();
        _particles->Clear();
        // Set again for each case because one of them changes the count to 0.
        _particles->SetBurstCount(12);
        c.act(*_particles, _runtime);
        EXPECT_EQ(_particles->ParticleCount(), c.count);
        EXPECT_EQ(_particles->IsPlaying(), c.playing);
    }
}

TEST_F(ParticleSystemTest, ParticlesFlyFromTheObjectAtTheirSpeedAndFall)
{
    _particles->SetGravity(10.0f);
    _particles->Play();
    ASSERT_EQ(_particles->ParticleCount(), 12);
    for (const auto& p : _particles->Particles())
    {
        // Particle positions are in world space and start exactly at the emitter.
        EXPECT_EQ(p.Position, (Vector2{3, 4}));
        float speed = p.Velocity.Magnitude();
        // Speeds vary from half the set value to the whole of it, here 1 to 2, with a little room
        // for rounding.
        EXPECT_GE(speed, 1.0f - 1e-4f);
        EXPECT_LE(speed, 2.0f + 1e-4f);
    }
    // Taken before the frame, since gravity changes the velocities: a fall of 10 for one frame
    // lowers y by 10 / 60 = 0.167.
    std::vector<float> vy;
    for (const auto& p : _particles->Particles())
    {
        vy.push_back(p.Velocity.y);
    }
    _runtime.Frame(Dt);
    // The loop below pairs particles with saved speeds by index, so the sizes must match before it
    // runs.
    ASSERT_EQ(_particles->Particles().size(), vy.size());
    for (std::size_t i = 0; i < vy.size(); ++i)
    {
        EXPECT_NEAR(_particles->Particles()[i].Velocity.y, vy[i] - 10.0f * Dt, 1e-4f);
    }
    // Moving the emitter leaves emitted particles where they are.
    Vector2 before = _particles->Particles()[0].Position;
    _particles->GetTransform().SetPosition({100, 100, 0});
    EXPECT_EQ(_particles->Particles()[0].Position, before);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameBurst)
{
    auto burst = [this]
    {
        // Seeded just before Play, which is when the random directions and speeds are drawn. Stop
        // and Clear leave only the new burst to read.
        Random::Seed(99);
        _particles->Stop();
        _particles->Clear();
        _particles->Play();
        std::vector<Vector2> velocities;
        for (const auto& p : _particles->Particles())
        {
            velocities.push_back(p.Velocity);
        }
        return velocities;
    };
    auto first = burst();
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(burst(), first);
    // Another seed must give another burst, or the equality above could pass with no randomness at
    // all.
    Random::Seed(100);
    _particles->Stop();
    _particles->Clear();
    _particles->Play();
    ASSERT_FALSE(_particles->Particles().empty());
    EXPECT_NE(_particles->Particles()[0].Velocity, first[0]);
}

} // namespace

namespace
{

TEST_F(ParticleSystemTest, AFloorKeepsParticlesAboveItAndAPaletteTintsThem)
{
    const Color gold{1, 0.8f, 0, 1};
    const Color pink{1, 0.3f, 0.6f, 1};
    _particles->SetPalette({gold, pink});
    // The floor is measured from the emitter, so -1 puts it at y = 4 - 1 = 3.
    _particles->SetFloor(-1.0f); // one unit under the burst at y = 4
    _particles->SetGravity(30.0f);
    // The 90 frames below last 1.5 s, so with a lifetime of 2 s the particles are still there for
    // the tint check.
    _particles->SetLifetime(2.0f);
    _particles->Play();
    // Starts far above the burst so that the first particle read replaces it.
    float lowest = 100.0f;
    for (int frame = 0; frame < 90; ++frame)
    {
        _runtime.Frame(Dt);
        for (const auto& p : _particles->Particles())
        {
            lowest = std::min(lowest, p.Position.y);
        }
    }
    // The two bounds work together: nothing sinks below 3, and something comes within 0.05 of it,
    // so the floor was really met.
    EXPECT_GE(lowest, 3.0f - 1e-4f) << "a particle fell through the floor";
    EXPECT_LT(lowest, 3.05f) << "the particles never reached the floor";
    for (const auto& p : _particles->Particles())
    {
        EXPECT_TRUE(p.Tint == gold || p.Tint == pink);
    }
}

} // namespace
