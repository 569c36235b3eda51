/*
 * Checks each easing curve against fixed values at three inner points, at both ends and outside
 * the range, then checks that each listed curve has one name in the enum's name table. The curves
 * run as parameterised cases, so a failure names the curve.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>
#include <ostream>

namespace engine
{
namespace
{

// Reference values of Penner's formulas at t = 0.25, 0.5 and 0.75, computed independently
// (back overshoot 1.70158, in-out-back 1.70158 x 1.525).
struct EaseCase
{
    const char* Name;
    Ease Curve;
    float AtQuarter;
    float AtHalf;
    float AtThreeQuarters;
};

// gtest finds this by argument type and prints the curve's name in failure messages instead of raw
// bytes.
void PrintTo(const EaseCase& c, std::ostream* os)
{
    *os << c.Name;
}

class EaseTest : public ::testing::TestWithParam<EaseCase>
{
};

TEST_P(EaseTest, MatchesTheFormulaAndEndsExactly)
{
    const EaseCase& c = GetParam();
    EXPECT_EQ(Evaluate(c.Curve, 0.0f), 0.0f);
    EXPECT_NEAR(Evaluate(c.Curve, 0.25f), c.AtQuarter, 1e-5f);
    EXPECT_NEAR(Evaluate(c.Curve, 0.5f), c.AtHalf, 1e-5f);
    EXPECT_NEAR(Evaluate(c.Curve, 0.75f), c.AtThreeQuarters, 1e-5f);
    // Exact on purpose. The plain OutExpo formula, 1 - 2^(-10t), gives only 0.99902 at t = 1, so a
    // tween would stop short of its end value.
    EXPECT_EQ(Evaluate(c.Curve, 1.0f), 1.0f);
    // Progress outside [0, 1] is clamped.
    EXPECT_EQ(Evaluate(c.Curve, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.Curve, 1.5f), 1.0f);
}

// Results may leave [0, 1]: OutBack reaches 1.087698 at half. OutQuad at a quarter is 1 - 0.75 *
// 0.75 = 0.4375.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.25f, 0.5f, 0.75f},
                                           EaseCase{"InQuad", Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
                                           EaseCase{"OutQuad", Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
                                           EaseCase{"InOutQuad", Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
                                           EaseCase{"OutSine", Ease::OutSine, 0.382683f, 0.707107f, 0.923880f},
                                           EaseCase{"OutBack", Ease::OutBack, 0.817410f, 1.087698f, 1.064137f},
                                           EaseCase{"InOutBack", Ease::InOutBack, -0.099682f, 0.5f, 1.099682f},
                                           EaseCase{"OutExpo", Ease::OutExpo, 0.823223f, 0.968750f, 0.994476f}),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST(EaseNamesTest, EveryCurveHasAName)
{
    // Written out by hand, so a new curve must be added here too.
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutSine, Ease::OutBack,
                      Ease::InOutBack, Ease::OutExpo})
    {
        int named = 0;
        for (const auto& [name, value] : EnumNames<Ease>::Values)
        {
            named += value == ease ? 1 : 0;
        }
        // Counting catches both faults: a missing name gives 0, a duplicate 2.
        EXPECT_EQ(named, 1) << static_cast<int>(ease);
    }
}

} // namespace
} // namespace engine
