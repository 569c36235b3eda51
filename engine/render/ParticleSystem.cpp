/*
 * Throws out a burst of particles and moves, fades and removes them as they age. Play fills the
 * list, Update advances it each step and ends the playing state once the last particle has
 * expired, and Draw paints what is left. Particles live in world coordinates, so moving the object
 * after Play does not drag them along.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type)
{
    type.Base<Renderer>()
        .Field("_burstCount", &ParticleSystem::_burstCount)
        .Field("_lifetime", &ParticleSystem::_lifetime)
        .Field("_speed", &ParticleSystem::_speed)
        .Field("_gravity", &ParticleSystem::_gravity)
        .Field("_color", &ParticleSystem::_color)
        .Field("_palette", &ParticleSystem::_palette)
        .Field("_hasFloor", &ParticleSystem::_hasFloor)
        .Field("_floorOffset", &ParticleSystem::_floorOffset)
        .Field("_bounce", &ParticleSystem::_bounce)
        .Field("_playOnAwake", &ParticleSystem::_playOnAwake)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake()
{
    if (_playOnAwake)
    {
        Play();
    }
}

void ParticleSystem::Play()
{
    // A running burst is not restarted or added to; after Stop, a new burst joins the particles
    // still alive.
    if (_playing)
    {
        return;
    }
    Vector2 origin = GetTransform().Position().XY();
    // Fixed at this moment for the whole system, so the floor does not follow the object until the
    // next Play that gets this far.
    _floorY = origin.y + _floorOffset;
    for (int i = 0; i < _burstCount; ++i)
    {
        float angle = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // Between half and full speed, so the burst fills a disc rather than a thin ring.
        float speed = _speed * Random::Range(0.5f, 1.0f);
        Color tint = _palette.empty()
                         ? _color
                         : _palette[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_palette.size())))];
        _particles.push_back({origin, Vector2{std::cos(angle), std::sin(angle)} * speed, 0.0f, tint});
    }
    // An empty burst has nothing to play, and nothing would ever end it.
    _playing = !_particles.empty();
}

void ParticleSystem::Stop()
{
    // Live particles stay in the list, and Update keeps moving them until they expire.
    _playing = false;
}

void ParticleSystem::Clear()
{
    _particles.clear();
}

void ParticleSystem::Update()
{
    if (_particles.empty())
    {
        return;
    }
    float dt = Time::DeltaTime();
    for (Particle& p : _particles)
    {
        p.Age += dt;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // move.
        p.Velocity.y -= _gravity * dt;
        p.Position += p.Velocity * dt;
        // With the floor at 0 and a bounce of 0.5, a particle at -0.2 falling at 4 ends at 0.1,
        // rising at 2.
        if (_hasFloor && p.Position.y < _floorY)
        {
            // Mirrored back above the floor, slower, and sliding less each bounce.
            p.Position.y = _floorY + (_floorY - p.Position.y) * _bounce;
            p.Velocity.y = -p.Velocity.y * _bounce;
            p.Velocity.x *= 0.6f;
        }
    }
    std::erase_if(_particles, [this](const Particle& p) { return p.Age >= _lifetime; });
    if (_particles.empty())
    {
        _playing = false;
    }
}

void ParticleSystem::Draw(Painter& painter, const Camera& camera) const
{
    Vector3 scale = GetTransform().LossyScale();
    // The same shape and rectangle for every particle.
    ShapeDescription shape = Description();
    Rect local = LocalRect();
    for (const Particle& p : _particles)
    {
        Color c = p.Tint;
        // Fades in a straight line: at age 0.5 of a lifetime of 2, 75% of the tint's alpha is
        // left. The lower limit avoids dividing by zero.
        c.a *= 1.0f - Mathf::Clamp01(p.Age / std::max(_lifetime, 1e-6f));
        // Takes only the object's scale, so its rotation does not turn the particles.
        Affine2D pose{p.Position, {scale.x, 0.0f}, {0.0f, scale.y}};
        painter.DrawShape(shape, local, camera.WorldToScreen(pose), c);
    }
}

} // namespace engine
