#include "app/LevelComposer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace app
{
namespace
{
constexpr float Edge = 4.9f;            // the play area's half width, inside its side walls
constexpr float FigureHalf = 0.55f;     // half a figure's width
constexpr float FigureHeight = 2.1f;    // a standing figure, feet to the top of its head
constexpr float ExitSpacing = 1.5f;     // between a gate's exits (as the gate templates lay them out)
constexpr float WideExitSpacing = 1.6f; // between a 4x gate's exits, so four copies fall clear
constexpr float ShelfThickness = 0.3f;
constexpr float HutHalf = 1.4f; // half a hut's width, its roof's sloped ends included
/// How far from the middle a hanging figure's bar (1.6 wide) may hang: clear of the level label
/// in the top-left corner and the buttons in the top-right one.
constexpr float HangReach = 2.0f;
constexpr int TriesPerPiece = 16;

/// The mechanics a level is built around; a gate comes with 2, 3 or 4 exits. Breaking platforms
/// and turning zones come among the obstacles: in the few seconds of a throw a platform only
/// delays what falls through it, and turning a letter seldom decides whether it lands.
const std::vector<std::string> Mechanics = {"gate2", "gate3", "gate4", "grow", "shrink", "pad", "water"};
/// The part kind each mechanic places (and the proof takes out).
const std::map<std::string, std::string> PartOf = {
    {"gate2", "Gate2"},         {"gate3", "Gate3"}, {"gate4", "Gate4"}, {"grow", "ScalerGrow"},
    {"shrink", "ScalerShrink"}, {"pad", "Pad"},     {"water", "Water"}};
/// Mechanics that stand on the ground, so they cannot share a level with the water.
bool NeedsGround(const std::string& mechanic)
{
    return mechanic == "shrink" || mechanic == "pad";
}
} // namespace

LevelComposer::LevelComposer(std::uint32_t seed, int candidate)
    : _random(seed * 2654435761u + static_cast<std::uint32_t>(candidate) * 40503u + 1u)
{
}

float LevelComposer::Pick(float low, float high)
{
    const int steps = std::max(0, static_cast<int>(std::lround((high - low) / 0.05f)));
    return low + static_cast<float>(_random() % static_cast<std::uint32_t>(steps + 1)) * 0.05f;
}

int LevelComposer::PickInt(int low, int high)
{
    return low + static_cast<int>(_random() % static_cast<std::uint32_t>(high - low + 1));
}

bool LevelComposer::Free(const Box& box) const
{
    if (box.Left < -Edge || box.Right > Edge || box.Bottom < GroundTop - 0.01f || box.Top > RowY)
    {
        return false;
    }
    return std::none_of(_taken.begin(), _taken.end(), [&](const Box& other) { return other.Overlaps(box); });
}

bool LevelComposer::Claim(const Box& box)
{
    if (!Free(box))
    {
        return false;
    }
    _taken.push_back(box);
    return true;
}

void LevelComposer::Reach(float left, float right)
{
    _reachLeft = std::min(_reachLeft, left);
    _reachRight = std::max(_reachRight, right);
}

void LevelComposer::AddFigure(float x, float y)
{
    _layout.Figures.emplace_back(x, y);
}

bool LevelComposer::PlaceGate(int exits, float left, float right)
{
    const float spacing = exits == 4 ? WideExitSpacing : ExitSpacing;
    const float spread = (exits - 1) * spacing / 2.0f + FigureHalf;
    // The badge stands 1.5 to the right of the gate's centre.
    const float low = left + std::max(spread, 1.2f);
    const float high = right - std::max(spread, 1.9f);
    if (low > high)
    {
        return false;
    }
    const float x = Pick(low, high);
    const float y = _figureY > GroundTop ? Pick(3.0f, 3.4f) : Pick(2.4f, 3.2f);
    if (!Claim({x - std::max(spread, 1.2f), _figureY, x + std::max(spread, 1.9f), y + 0.75f}) ||
        !Claim({x - 0.75f, y + 0.75f, x + 0.75f, RowY}))
    {
        return false;
    }
    _layout.Parts.push_back({"Gate" + std::to_string(exits), x, y});
    for (int i = 0; i < exits; ++i)
    {
        AddFigure(x + (i - (exits - 1) / 2.0f) * spacing, _figureY);
    }
    Reach(x - 0.5f, x + 0.5f);
    return true;
}

bool LevelComposer::PlaceGrow(float left, float right)
{
    const float half = Pick(1.2f, 1.5f) + FigureHalf;
    const float low = left + std::max(half, 1.25f);
    const float high = right - std::max(half, 1.25f);
    if (low > high)
    {
        return false;
    }
    const float x = Pick(low, high);
    const float y = Pick(2.0f, 2.8f);
    if (!Claim({x - std::max(half, 1.25f), _figureY, x + std::max(half, 1.25f), y + 0.75f}) ||
        !Claim({x - 0.75f, y + 0.75f, x + 0.75f, RowY}))
    {
        return false;
    }
    _layout.Parts.push_back({"ScalerGrow", x, y});
    // Two figures just beyond a letter's reach: a grown letter falls on both.
    AddFigure(x - (half - FigureHalf), _figureY);
    AddFigure(x + (half - FigureHalf), _figureY);
    Reach(x - 0.5f, x + 0.5f);
    return true;
}

bool LevelComposer::PlaceShrink(float left, float right)
{
    const float low = left + HutHalf;
    const float high = right - HutHalf;
    if (low > high)
    {
        return false;
    }
    const float x = Pick(low, high);
    if (!Claim({x - HutHalf, GroundTop, x + HutHalf, 3.55f}) || !Claim({x - 0.75f, 3.55f, x + 0.75f, RowY}))
    {
        return false;
    }
    // A hut whose roof slopes to a slit narrower than any letter: only a shrunk one gets in.
    const float wallHeight = 3.4f;
    _layout.Blocks.push_back({x - 1.15f, GroundTop + wallHeight / 2.0f, 0.2f, wallHeight, 0.0f, 0.5f});
    _layout.Blocks.push_back({x + 1.15f, GroundTop + wallHeight / 2.0f, 0.2f, wallHeight, 0.0f, 0.5f});
    _layout.Blocks.push_back({x - 0.86f, 0.75f, 0.95f, 0.2f, 20.0f, 0.1f});
    _layout.Blocks.push_back({x + 0.86f, 0.75f, 0.95f, 0.2f, -20.0f, 0.1f});
    _layout.Parts.push_back({"ScalerShrink", x, 2.8f});
    AddFigure(x, GroundTop);
    Reach(x - 0.5f, x + 0.5f);
    return true;
}

bool LevelComposer::PlacePad(float left, float right)
{
    // The hanging figure keeps to the middle of the top, clear of the HUD's corners.
    const float low = std::max(left + 0.9f, -HangReach);
    const float high = std::min(right - 0.9f, HangReach);
    if (low > high)
    {
        return false;
    }
    const float x = Pick(low, high);
    if (!Claim({x - 0.9f, GroundTop, x + 0.9f, RowY}))
    {
        return false;
    }
    _layout.Parts.push_back({"Pad", x, GroundTop + 0.15f});
    _layout.Parts.push_back({"Hanging", x, HangY});
    Reach(x - 0.5f, x + 0.5f);
    return true;
}

bool LevelComposer::PlaceWater(float right)
{
    // Letters fall on the water at the left end of the row and ride it right to the figures.
    const int count = right < 2.0f ? 1 : PickInt(1, 2);
    float x = Pick(std::max(_reachRight + 1.2f, -0.5f), std::min(right, 4.3f) - (count - 1) * 1.8f);
    if (x - FigureHalf < _reachRight + 0.5f || x + (count - 1) * 1.8f > 4.3f)
    {
        return false;
    }
    _layout.Parts.push_back({"Water", 0.0f, _waterY});
    for (int i = 0; i < count; ++i)
    {
        if (!Claim({x - FigureHalf, _figureY, x + FigureHalf, _figureY + FigureHeight}))
        {
            return false;
        }
        AddFigure(x, _figureY);
        x += Pick(1.8f, 2.4f);
        if (x > 4.3f)
        {
            break;
        }
    }
    _rowOnLeft = true;
    Reach(-4.25f, -4.25f + 3 * DotSpacing);
    return true;
}

bool LevelComposer::PlaceMechanic(const std::string& mechanic, float left, float right)
{
    if (mechanic.rfind("gate", 0) == 0)
    {
        return PlaceGate(mechanic.back() - '0', left, right);
    }
    if (mechanic == "grow")
    {
        return PlaceGrow(left, right);
    }
    if (mechanic == "shrink")
    {
        return PlaceShrink(left, right);
    }
    if (mechanic == "pad")
    {
        return PlacePad(left, right);
    }
    return PlaceWater(right);
}

void LevelComposer::PlaceExtras(int pieces, int squares)
{
    for (int i = 0; i < pieces; ++i)
    {
        for (int attempt = 0; attempt < TriesPerPiece; ++attempt)
        {
            const int shape = PickInt(0, 4);
            if (shape >= 3)
            {
                // A breaking platform or a turning zone, in the air where letters may pass.
                const bool platform = shape == 3;
                const float x = Pick(-3.2f, 3.2f);
                const float y = Pick(0.4f, 3.4f);
                const Box box = platform ? Box::Around(x, y, 3.4f, 0.5f) : Box::Around(x, y, 2.6f, 1.6f);
                if (box.Bottom > _figureY + FigureHeight && Claim(box))
                {
                    _layout.Parts.push_back({platform ? "Platform" : "ScalerTurn", x, y});
                    break;
                }
                continue;
            }
            LayoutBlock block;
            if (shape == 0)
            {
                // A ramp: letters that land on it slide off towards one side.
                block = {Pick(-4.0f, 4.0f), Pick(0.0f, 3.6f),   Pick(1.6f, 3.0f),
                         ShelfThickness,    Pick(12.0f, 30.0f), 0.1f};
                block.Angle *= PickInt(0, 1) == 0 ? -1.0f : 1.0f;
            }
            else if (shape == 1)
            {
                block = {Pick(-4.2f, 4.2f), Pick(0.0f, 3.6f), Pick(0.8f, 2.0f), ShelfThickness, 0.0f, 0.5f};
            }
            else
            {
                const float height = Pick(0.8f, 2.2f);
                block = {Pick(-4.5f, 4.5f), _figureY + height / 2.0f, ShelfThickness, height, 0.0f, 0.5f};
            }
            if (Claim(Box::Around(block.X, block.Y, block.Width + 0.3f, block.Height + 0.3f, block.Angle)))
            {
                _layout.Blocks.push_back(block);
                break;
            }
        }
    }
    for (int i = 0; i < squares; ++i)
    {
        for (int attempt = 0; attempt < TriesPerPiece; ++attempt)
        {
            const float x = Pick(-4.3f, 4.3f);
            const float y = _figureY > GroundTop ? _waterY + 0.95f : GroundTop + 0.45f;
            if (Claim({x - 0.55f, y - 0.45f, x + 0.55f, y + 0.55f}))
            {
                _layout.Parts.push_back({PickInt(0, 1) == 0 ? "Square" : "SquareLit", x, y});
                break;
            }
        }
    }
}

void LevelComposer::LayRow(int tier)
{
    if (!_rowOnLeft)
    {
        // The row starts well left of the mechanic, so that a word typed at its start falls
        // short of it: the player aims by the word's length and the spaces typed before it.
        const float more = tier == 1 ? Pick(2.0f, 4.0f) : Pick(3.0f, 6.0f);
        _reachLeft = std::max(_reachLeft - more, -4.5f);
    }
    float left = _rowOnLeft ? -4.25f : _reachLeft;
    float right = std::max(_reachRight, left + 2 * DotSpacing);
    int dots = static_cast<int>(std::lround((right - left) / DotSpacing)) + 1;
    dots = std::clamp(dots, 3, 18);
    left = std::clamp(left, -4.5f, 4.5f - (dots - 1) * DotSpacing);
    _layout.Dots = dots;
    _layout.RowX = left;
}

ComposedLevel LevelComposer::Compose(std::uint32_t seed, int candidate, int tier)
{
    LevelComposer composer(seed, candidate);
    ComposedLevel out;
    out.Tier = tier;
    auto pick = [&](auto fits)
    {
        std::vector<std::string> choices;
        std::copy_if(Mechanics.begin(), Mechanics.end(), std::back_inserter(choices), fits);
        return choices[composer._random() % choices.size()];
    };
    out.Mechanics.push_back(pick([](const std::string&) { return true; }));
    if (tier >= 3)
    {
        const std::string first = out.Mechanics[0];
        out.Mechanics.push_back(pick(
            [&](const std::string& m)
            {
                const bool water = m == "water" || first == "water";
                return m != first && m.substr(0, 4) != first.substr(0, 4) &&
                       !(water && (NeedsGround(m) || NeedsGround(first)));
            }));
        // The water is laid last: it carries the letters the others drop on the left.
        std::sort(out.Mechanics.begin(), out.Mechanics.end(),
                  [](const std::string& a, const std::string& b) { return a != "water" && b == "water"; });
    }
    const bool water = std::find(out.Mechanics.begin(), out.Mechanics.end(), "water") != out.Mechanics.end();
    if (water)
    {
        composer._waterY = composer.Pick(-0.7f, -0.4f);
        composer._figureY = composer._waterY - 0.7f;
    }
    const int count = static_cast<int>(out.Mechanics.size());
    for (int i = 0; i < count; ++i)
    {
        const std::string& mechanic = out.Mechanics[i];
        // Side by side: the first on the left half, the second on the right; beside the water,
        // the other mechanic keeps to the left where the row is.
        float left = count == 1 || i == 0 ? -Edge : 0.1f;
        float right = count == 1 ? Edge : (i == 0 ? (water ? -0.3f : -0.1f) : Edge);
        if (!composer.PlaceMechanic(mechanic, left, right))
        {
            out.Failure = "no room for the " + mechanic + " (tried " + std::to_string(count) + " mechanic(s))";
            return out;
        }
    }
    if (tier >= 2)
    {
        composer.PlaceExtras(composer.PickInt(tier == 2 ? 1 : 0, tier == 2 ? 3 : 1), composer.PickInt(0, 2));
    }
    composer.LayRow(tier);
    out.Layout = composer._layout;
    for (const std::string& mechanic : out.Mechanics)
    {
        out.MechanicParts.push_back({PartOf.at(mechanic)});
    }
    return out;
}

} // namespace app
