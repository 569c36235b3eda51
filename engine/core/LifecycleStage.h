#pragma once

#include <cstdint>

namespace engine
{

/// Where a component stands in its lifecycle. Written by Lifecycle alone, which calls the
/// hooks that move a component from one stage to the next.
enum class LifecycleStage : std::uint8_t
{
    Created,  ///< not awoken yet: its object has not been active in a live scene
    Asleep,   ///< awoken, never started, and not enabled and active (no OnEnable, or OnDisable since)
    Enabled,  ///< OnEnable heard; Start still to come
    Running,  ///< started and enabled: hears Update and LateUpdate
    Paused,   ///< started, then disabled or deactivated
    Destroyed ///< its destruction ran (OnDestroy, if it ever woke); it never leaves this stage
};

/// Awake ran and destruction did not.
constexpr bool HasWoken(LifecycleStage stage)
{
    return stage != LifecycleStage::Created && stage != LifecycleStage::Destroyed;
}
/// OnEnable ran and OnDisable did not yet.
constexpr bool HeardEnable(LifecycleStage stage)
{
    return stage == LifecycleStage::Enabled || stage == LifecycleStage::Running;
}
constexpr bool HasStarted(LifecycleStage stage)
{
    return stage == LifecycleStage::Running || stage == LifecycleStage::Paused;
}

} // namespace engine
