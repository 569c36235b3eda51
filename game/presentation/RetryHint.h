#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"
#include "game/typing/Letter.h"

#include <vector>

namespace game
{

/// The "Tap to retry" label: after the go key, once the throw can no longer clear the level,
/// the label shows and pulses. The throw is over when nothing under way may still change the
/// game by itself (a platform blinking before it breaks, a level change), no gate still has
/// letters to copy, and every letter of the throw is at rest or gone: destroyed, hidden, or off
/// the screen and not coming back (fallen out below, or lifted out above by turned gravity).
/// Letters that water carries move, so they keep it waiting however long the ride takes; a
/// letter that only bobs in place (held against a wall while the water runs on under it)
/// counts as at rest once it has kept within a small box for a full bob of the water. A level
/// that changes keeps it hidden. Authored switched off, like the tap-to-play label.
class RetryHint : public engine::Component
{
public:
    static constexpr float FirstLook = 1.0f;   // seconds after the throw before resting counts
    static constexpr float RestFor = 0.5f;     // seconds all letters must stay still
    static constexpr float LookEvery = 0.1f;   // seconds between looks at the letters
    static constexpr float StillSpeed = 0.08f; // world units per second
    static constexpr float StillSpin = 6.0f;   // degrees per second
    static constexpr float GoneMargin = 1.0f;  // world units off the screen's edge a letter is gone
    // A letter that keeps within HeldWidth x HeldHeight for HeldFor seconds goes nowhere: the
    // water bobs 0.4 units up and back down in 2 s, while its drift of 1 unit a second, or any
    // other slide faster than an eighth of a unit a second, leaves the box.
    static constexpr float HeldWidth = 0.25f;
    static constexpr float HeldHeight = 0.6f;
    static constexpr float HeldFor = 2.0f;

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
    /// True when nothing of the throw may still knock a figure out (see the class comment).
    bool ThrowIsOver(double now);
    /// Whether the letter at `at` has kept within the held box for HeldFor seconds.
    bool HeldInPlace(Letter& letter, engine::Vector2 at, double now);

    /// Where a letter has kept since a moment: the box its positions spanned.
    struct Held
    {
        engine::Ref<Letter> Target;
        engine::Vector2 Min;
        engine::Vector2 Max;
        double Since = 0.0;
    };

    engine::Ref<engine::Text> _label;
    std::vector<Held> _held;
    engine::RoutineHandle _waiting;
    bool _levelChanging = false;
};

} // namespace game
