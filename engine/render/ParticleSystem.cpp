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
    if (_playing)
    {
        return;
    }
    Vector2 origin = GetTransform().Position().XY();
    for (int i = 0; i < _burstCount; ++i)
    {
        float angle = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        float speed = _speed * Random::Range(0.5f, 1.0f);
        _particles.push_back({origin, Vector2{std::cos(angle), std::sin(angle)} * speed, 0.0f});
    }
    // An empty burst has nothing to play, and nothing would ever end it.
    _playing = !_particles.empty();
}

void ParticleSystem::Stop()
{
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
        p.Velocity.y -= _gravity * dt;
        p.Position += p.Velocity * dt;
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
        Color c = _color;
        c.a *= 1.0f - Mathf::Clamp01(p.Age / std::max(_lifetime, 1e-6f));
        Affine2D pose{p.Position, {scale.x, 0.0f}, {0.0f, scale.y}};
        painter.DrawShape(shape, local, camera.WorldToScreen(pose), c);
    }
}

} // namespace engine
