#pragma once

#include <utility>

namespace engine
{

/// How each loop of a looping tween follows the one before.
enum class LoopType
{
    /// Every loop starts again from the start value.
    Restart,
    /// Loops alternate forward and backward (odd loops play the tween in reverse).
    Yoyo,
    /// Every loop continues from where the last ended, adding the tween's change again.
    Incremental,
};

template <class E> struct EnumNames;

/// Lets content name a loop type in a field, for example "Yoyo".
template <> struct EnumNames<LoopType>
{
    static constexpr std::pair<const char*, LoopType> Values[] = {
        {"Restart", LoopType::Restart},
        {"Yoyo", LoopType::Yoyo},
        {"Incremental", LoopType::Incremental},
    };
};

} // namespace engine
