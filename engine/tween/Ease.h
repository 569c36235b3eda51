#pragma once

#include <utility>

namespace engine
{

/// Easing curves (Robert Penner's): each maps the linear progress t in [0, 1] to eased
/// progress, 0 at t = 0 and exactly 1 at t = 1. The back curves overshoot past 1 (and
/// in-out-back also below 0) on the way.
enum class Ease
{
    Linear,
    InQuad,
    /// The default of every tween.
    OutQuad,
    InOutQuad,
    OutSine,
    /// Overshoot 1.70158.
    OutBack,
    /// Overshoot 1.70158 x 1.525 on each half.
    InOutBack,
    OutExpo,
};

/// The eased progress of curve `ease` at t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

template <class E> struct EnumNames;

/// Lets content name an easing in a field, for example "OutBack".
template <> struct EnumNames<Ease>
{
    static constexpr std::pair<const char*, Ease> Values[] = {
        {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"OutSine", Ease::OutSine}, {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack}, {"OutExpo", Ease::OutExpo},
    };
};

} // namespace engine
