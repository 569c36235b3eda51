/*
 * Computes each curve in closed form from progress alone, keeping no state, so calls may come in
 * any order.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Mathf.h"

#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
constexpr float BackOvershoot = 1.70158f;
constexpr float InOutBackOvershoot = BackOvershoot * 1.525f;
} // namespace

float Evaluate(Ease ease, float t)
{
    // The formulas hold only on [0, 1]: unclamped, OutQuad at t = 2 would fall back to 0.
    t = Mathf::Clamp01(t);
    switch (ease)
    {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            if (t < 0.5f)
            {
                return 2.0f * t * t;
            }
            return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutSine:
            return std::sin(t * std::numbers::pi_v<float> * 0.5f);
        case Ease::OutBack:
        {
            float u = t - 1.0f;
            // u runs from -1 to 0; at t = 0 the product is -1, so the result starts at 0.
            return u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot) + 1.0f;
        }
        case Ease::InOutBack:
        {
            constexpr float s = InOutBackOvershoot;
            float u = 2.0f * t;
            if (u < 1.0f)
            {
                return 0.5f * (u * u * ((s + 1.0f) * u - s));
            }
            // Shifts u from [1, 2] to [-1, 0]; at t = 0.5 both halves give 0.5, so they join
            // without a jump.
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::OutExpo:
            // The curve itself only approaches 1 (2^-10 short at t = 1); the end is exact.
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    }
    return t;
}

} // namespace engine
