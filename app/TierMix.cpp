/*
 * Keeps the levels of a tier from leaning on one kind of mechanic. Refusal tests a new level
 * against the counts of its tier without changing them, and Keep adds an accepted level, so later
 * answers depend on Keep being called. Both group names through KindOf, where everything starting
 * with "gate" is one kind.
 */
#include "app/TierMix.h"

namespace app
{

std::string TierMix::KindOf(const std::string& mechanic)
{
    return mechanic.rfind("gate", 0) == 0 ? "gate" : mechanic;
}

std::string TierMix::Refusal(int tier, const std::vector<std::string>& mechanics) const
{
    const auto found = _tiers.find(tier);
    if (found == _tiers.end())
    {
        // Nothing is kept in this tier yet, so there is nothing to outweigh; an empty text means
        // no objection.
        return {};
    }
    const Tier& kept = found->second;
    const int after = kept.Mechanics + static_cast<int>(mechanics.size());
    for (const std::string& mechanic : mechanics)
    {
        const std::string kind = KindOf(mechanic);
        const auto count = kept.OfKind.find(kind);
        const int now = count == kept.OfKind.end() ? 0 : count->second;
        // The share is taken of the tier as it would be with the whole new level added, not as it
        // is now.
        if (now >= FreeOfEachKind && now + 1 > MostOfATier * after)
        {
            return "tier " + std::to_string(tier) + " has enough of the " + kind + ": " + std::to_string(now) +
                   " of the " + std::to_string(kept.Mechanics) +
                   " mechanics of its kept levels; a kind takes at most a third";
        }
    }
    return {};
}

void TierMix::Keep(int tier, const std::vector<std::string>& mechanics)
{
    Tier& kept = _tiers[tier];
    kept.Mechanics += static_cast<int>(mechanics.size());
    for (const std::string& mechanic : mechanics)
    {
        ++kept.OfKind[KindOf(mechanic)];
    }
}

} // namespace app
