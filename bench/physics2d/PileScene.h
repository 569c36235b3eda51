#pragma once

// The letter-pile benchmark scene: N block-capital H letters dropped into a walled box with
// six tilted platforms. Both runners (raw Box2D and the engine's physics layer) build it from
// this one description.

#include <vector>

namespace bench
{

/// A box by its centre, full width and height, and counter-clockwise angle (radians).
struct PileBox
{
    float X, Y;
    float Width, Height;
    float Angle;
};

/// A letter's starting pose.
struct LetterStart
{
    float X, Y, Angle;
};

struct PileScene
{
    int LetterCount;
    float InnerWidth;
    std::vector<PileBox> Statics;
    std::vector<LetterStart> Letters;

    /// The scene for N letters (the world widens with sqrt(N / 100)).
    static PileScene Make(int letterCount);
    /// The three boxes of one letter in its own frame: two uprights and the bar.
    static const std::vector<PileBox>& LetterParts();
    /// x + y + angle over all letters: checks that a runner built the same grid.
    double SceneSum() const;
    /// True for a letter origin outside the container.
    bool Escaped(float x, float y) const { return x < -InnerWidth / 2 || x > InnerWidth / 2 || y < 0.0f; }

    static constexpr float Gravity = -10.0f;
    static constexpr float TimeStep = 1.0f / 60.0f;
    static constexpr int Steps = 600;
    static constexpr int SettledFrom = 300; // steps 301..600 are the settled figure
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;
    static constexpr float Friction = 0.6f;
    static constexpr float Density = 1.0f;
    static constexpr float MovingSpeed = 0.5f;
};

/// What one run measured: the timings and the diagnostics of the benchmark page.
struct PileResult
{
    double AllMs = 0;     // mean ms per step over steps 1..600
    double SettledMs = 0; // mean ms per step over steps 301..600
    double SceneSum = 0;
    double MeanY = 0;
    int Moving300 = 0;
    int Moving600 = 0;
    int Awake600 = 0;
    int Escaped = 0;
};

} // namespace bench
