#pragma once

#include <map>
#include <string>
#include <vector>

namespace app
{

/// Keeps the generated tiers mixed: within a tier no kind of mechanic (the gates count as one
/// kind) may take more than a third of the mechanics of the levels kept so far, past the first
/// few of each kind. Without it the mechanic the proof passes most often (the shrinking hut)
/// would fill half the game.
class TierMix
{
public:
    /// Why a level of that tier with those mechanics would tip its tier's mix, or nothing when
    /// it may be kept.
    std::string Refusal(int tier, const std::vector<std::string>& mechanics) const;
    /// Counts a kept level in its tier.
    void Keep(int tier, const std::vector<std::string>& mechanics);

    static constexpr double MostOfATier = 1.0 / 3.0;
    static constexpr int FreeOfEachKind = 3;

    /// The kind of a mechanic: "gate" for the gates of any number of exits, else the mechanic.
    static std::string KindOf(const std::string& mechanic);

private:
    struct Tier
    {
        int Mechanics = 0;
        std::map<std::string, int> OfKind;
    };
    std::map<int, Tier> _tiers;
};

} // namespace app
