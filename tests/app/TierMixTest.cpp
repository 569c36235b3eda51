/*
 * Checks when a further level is refused because one of its mechanics would fill too much of its
 * tier. Each MixCase first feeds its kept levels to tier 1 through Keep, then asks Refusal about
 * the next one, which is not kept itself. An empty string means the level may come in.
 */
#include "app/TierMix.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Mechanics = std::vector<std::string>;

struct MixCase
{
    const char* Name;
    /// The levels of tier 1 kept before.
    std::vector<Mechanics> Kept;
    /// The next level of tier 1.
    Mechanics Next;
    bool Refused;
};

class TierMixTest : public ::testing::TestWithParam<MixCase>
{
};

TEST_P(TierMixTest, RefusesAKindThatWouldTakeMoreThanAThirdOfItsTier)
{
    app::TierMix mix;
    for (const Mechanics& level : GetParam().Kept)
    {
        mix.Keep(1, level);
    }
    const std::string refusal = mix.Refusal(1, GetParam().Next);
    EXPECT_EQ(!refusal.empty(), GetParam().Refused) << refusal;
    // Another tier keeps its own count.
    EXPECT_EQ(mix.Refusal(2, GetParam().Next), "");
}

const Mechanics Shrink = {"shrink"};
const Mechanics Pad = {"pad"};

// The next level counts in the share: with three shrinks among eleven kept, one more makes 4 of
// 12, exactly a third and allowed, while three gates among five become 4 of 6 and are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TierMixTest,
    ::testing::Values(
        MixCase{"TheFirstFewOfAKindAreFree", {Shrink, Shrink}, Shrink, false},
        MixCase{"AFourthShrinkAfterThreeAloneIsRefused", {Shrink, Shrink, Shrink}, Shrink, true},
        MixCase{"AThirdIsAllowed",
                {Shrink, Shrink, Shrink, Pad, Pad, Pad, {"gate2"}, {"gate3"}, {"water"}, {"grow"}, {"water"}},
                Shrink,
                false},
        MixCase{"GatesOfAnyNumberOfExitsAreOneKind", {{"gate2"}, {"gate3"}, {"gate4"}, Shrink, Pad}, {"gate3"}, true},
        MixCase{"EitherMechanicOfAPairCounts",
                {{"pad", "gate2"}, {"pad", "shrink"}, {"pad", "water"}, {"grow", "gate3"}},
                {"shrink", "pad"},
                true},
        MixCase{"ARareKindIsWelcome", {Shrink, Shrink, Shrink, Shrink, Pad, Pad, Pad}, {"grow"}, false}),
    [](const auto& param) { return std::string(param.param.Name); });

} // namespace
