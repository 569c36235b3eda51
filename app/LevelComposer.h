#pragma once

#include "app/LevelLayout.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace app
{

/// What the composer made of one candidate: the level, and for each mechanic in it the part
/// kinds that make it up (taken out together to see whether the mechanic matters).
struct ComposedLevel
{
    LevelLayout Layout;
    int Tier = 1;
    /// The mechanics by name ("gate2", "gate3", "gate4", "grow", "shrink", "pad", "water").
    std::vector<std::string> Mechanics;
    std::vector<std::vector<std::string>> MechanicParts;
    /// Why nothing was made, when the parts found no room; empty when composed.
    std::string Failure;
};

/// Composes levels from the game's own pieces by rules that keep them playable and on screen:
/// everything inside the play area's 10 units and below the typing row (hanging figures only
/// near the middle of the top, clear of the HUD in the corners), nothing overlapping, the row
/// over the mechanic it feeds. Tier 1 is one mechanic alone, tier 2 one mechanic among ramps,
/// shelves, posts, breaking platforms, turning zones and square targets, tier 3 two mechanics
/// side by side.
class LevelComposer
{
public:
    /// The same seed, candidate number and tier always give the same level.
    static ComposedLevel Compose(std::uint32_t seed, int candidate, int tier);

    static constexpr float GroundTop = -2.5f;
    static constexpr float RowY = 5.2f;
    static constexpr float DotSpacing = 0.5f;
    static constexpr float HangY = 8.6f;

private:
    explicit LevelComposer(std::uint32_t seed, int candidate);

    /// A number in [low, high] on a 0.05 grid, the same on every standard library.
    float Pick(float low, float high);
    int PickInt(int low, int high);
    /// Takes the box when it is on the play area and free; false when it is not.
    bool Claim(const Box& box);
    bool Free(const Box& box) const;

    /// One mechanic placed with its figures in [left, right]; the x range letters must fall in
    /// is added to the row's reach. False when it found no room.
    bool PlaceMechanic(const std::string& mechanic, float left, float right);
    bool PlaceGate(int exits, float left, float right);
    bool PlaceGrow(float left, float right);
    bool PlaceShrink(float left, float right);
    bool PlacePad(float left, float right);
    bool PlaceWater(float right);
    void PlaceExtras(int pieces, int squares);
    void AddFigure(float x, float y);
    void Reach(float left, float right);
    /// Lays the row over the reach the mechanics asked for.
    void LayRow(int tier);

    std::mt19937 _random;
    LevelLayout _layout;
    std::vector<Box> _taken;
    float _reachLeft = 1e9f;
    float _reachRight = -1e9f;
    bool _rowOnLeft = false;
    /// Where figures stand: on the ground, or wading when the level has water.
    float _figureY = GroundTop;
    float _waterY = 0.0f;
};

} // namespace app
