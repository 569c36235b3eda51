#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace engine
{

/// A burst effect: Play emits BurstCount particles at once from the object's position, each
/// flying off in a random direction at between half and all of Speed, falling by Gravity
/// (world units per second squared, downwards), fading out and dying after Lifetime seconds of
/// scaled game time. Particles move in world space, so moving the object later does not drag
/// them along. Each particle is the renderer's shape at the renderer's size, in the colour or,
/// with a palette, in a colour of the palette drawn at random. With a floor (FloorOffset world
/// units below where the burst was emitted) particles land on it: they bounce a little and
/// slide to a stop instead of falling through the ground. Random draws come from
/// engine::Random, so a seeded run repeats exactly.
class ParticleSystem : public Renderer
{
public:
    struct Particle
    {
        Vector2 Position;
        Vector2 Velocity;
        float Age = 0.0f;
        Color Tint = Color::White();
    };

    /// Emits a burst and starts playing; does nothing while the system is already playing.
    void Play();
    /// Stops playing; particles already emitted live out their lifetime.
    void Stop();
    /// Removes every particle at once; the playing state is unchanged.
    void Clear();
    /// True from Play until Stop or until the last particle of the burst has died.
    bool IsPlaying() const { return _playing; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

    int BurstCount() const { return _burstCount; }
    void SetBurstCount(int count) { _burstCount = count; }
    float Lifetime() const { return _lifetime; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float Gravity() const { return _gravity; }
    void SetGravity(float gravity) { _gravity = gravity; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    void SetPalette(std::vector<Color> palette) { _palette = std::move(palette); }
    /// Gives the particles a floor that far below the point of emission (a negative offset
    /// is below it); particles reaching it bounce back with Bounce of their speed.
    void SetFloor(float offset, float bounce = 0.3f)
    {
        _hasFloor = true;
        _floorOffset = offset;
        _bounce = bounce;
    }

    void Draw(Painter& painter, const Camera& camera) const override;
    std::optional<Rect> LocalBounds() const override { return std::nullopt; }

    static void Describe(TypeBuilder<ParticleSystem>& type);

protected:
    void Awake() override;
    void Update() override;
    Color FillColor() const override { return _color; }

private:
    int _burstCount = 20;
    float _lifetime = 1.0f;
    float _speed = 4.0f;
    float _gravity = 0.0f;
    Color _color = Color::White();
    std::vector<Color> _palette;
    bool _playOnAwake = false;
    bool _hasFloor = false;
    float _floorOffset = 0.0f;
    float _bounce = 0.3f;

    std::vector<Particle> _particles;
    float _floorY = 0.0f; // world height of the floor of the current burst
    bool _playing = false;
};

} // namespace engine
