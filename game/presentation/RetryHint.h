#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game
{

/// The "Tap to retry" label: after the go key, once every letter of the throw has come to rest
/// and nothing else under way may still clear the level (or at the latest GiveUpSeconds after
/// the throw, for letters that never settle, in water say) while the level is still standing,
/// the label shows and pulses. A level that changes keeps it hidden. Authored switched off,
/// like the tap-to-play label.
class RetryHint : public engine::Component
{
public:
    static constexpr float FirstLook = 1.0f;     // seconds after the throw before resting counts
    static constexpr float RestFor = 0.5f;       // seconds all letters must stay still
    static constexpr float LookEvery = 0.1f;     // seconds between looks at the letters
    static constexpr float GiveUpSeconds = 8.0f; // shown by then even if something still moves
    static constexpr float StillSpeed = 0.08f;   // world units per second
    static constexpr float StillSpin = 6.0f;     // degrees per second

    bool IsShowing() const { return _label && _label->Enabled(); }

    static void Describe(engine::TypeBuilder<RetryHint>&) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Thrown();
    void LevelChanging();
    engine::Routine WaitForRest();
    /// True when no simulated letter body moves faster than a crawl and no pending work is alive.
    static bool LettersAtRest();

    engine::Ref<engine::Text> _label;
    engine::RoutineHandle _waiting;
    bool _levelChanging = false;
};

} // namespace game
