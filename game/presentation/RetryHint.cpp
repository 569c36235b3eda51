/*
 * Decides when a throw has failed to clear the level and then shows a pulsing label. The go event
 * starts a coroutine that polls the letters until they have been still long enough or time runs
 * out. A level change stops that wait, hides the label and sets a flag that the coroutine checks
 * before showing anything.
 */
#include "game/presentation/RetryHint.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/level/Actions.h"
#include "game/typing/Letter.h"

#include <cmath>

namespace game
{

void RetryHint::Awake()
{
    _label = GetComponent<engine::Text>();
    if (_label)
    {
        _label->SetEnabled(false);
    }
}

void RetryHint::OnEnable()
{
    Actions::OnGameState.Subscribe(this, &RetryHint::Thrown);
    Actions::OnLevelChanging.Subscribe(this, &RetryHint::LevelChanging);
}

void RetryHint::OnDisable()
{
    Actions::OnGameState.Unsubscribe(this, &RetryHint::Thrown);
    Actions::OnLevelChanging.Unsubscribe(this, &RetryHint::LevelChanging);
}

void RetryHint::OnDestroy()
{
    engine::Tweens::Kill(GetTransform(), false);
}

void RetryHint::Thrown()
{
    // A second throw replaces the wait of the first, so only one coroutine is polling at a time.
    StopCoroutine(_waiting);
    _waiting = StartCoroutine(WaitForRest());
}

void RetryHint::LevelChanging()
{
    // Nothing clears this flag again, so a wait started after the change also ends without showing
    // the label.
    _levelChanging = true;
    StopCoroutine(_waiting);
    if (_label)
    {
        _label->SetEnabled(false);
    }
}

engine::Routine RetryHint::WaitForRest()
{
    co_await engine::WaitForSeconds{FirstLook};
    // Dates the throw back by the first wait, so that GiveUpSeconds counts from the throw and not
    // from the first look.
    double thrownAt = engine::Time::GameTimeExact() - FirstLook;
    double stillSince = -1.0;
    while (engine::Time::GameTimeExact() - thrownAt < GiveUpSeconds)
    {
        double now = engine::Time::GameTimeExact();
        if (!LettersAtRest())
        {
            // One moving look restarts the count. Letters still from the first look at 1.0 s bring
            // the label at about 1.5 s; if they stir at 1.3 s, the half second starts over at the
            // next still look.
            stillSince = -1.0;
        }
        else if (stillSince < 0.0)
        {
            stillSince = now;
        }
        else if (now - stillSince >= RestFor)
        {
            break;
        }
        co_await engine::WaitForSeconds{LookEvery};
    }
    if (_levelChanging || !_label)
    {
        co_return;
    }
    _label->SetEnabled(true);
    // Loops without end, which is why OnDestroy kills the tweens on this transform.
    engine::Tweens::PunchScale(GetTransform(), {0.08f, 0.08f, 0.08f}, 1.2f, 1, 1.0f).SetLoops(-1);
}

bool RetryHint::LettersAtRest()
{
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr)
    {
        return true;
    }
    // Work still under way (a platform about to break under the letters, say) may yet clear
    // the level, so the throw is not over.
    if (runtime->HasPendingWork())
    {
        return false;
    }
    for (Letter* letter : runtime->FindObjectsOfType<Letter>())
    {
        auto* body = letter->GetComponent<engine::Rigidbody2D>();
        // Letters without a simulated body, or inactive in the scene, cannot hold up the hint.
        // With no letters left to test, the result is true.
        if (body == nullptr || !body->Simulated() || !letter->GetGameObject().ActiveInHierarchy())
        {
            continue;
        }
        if (body->Velocity().Magnitude() > StillSpeed || std::abs(body->AngularVelocity()) > StillSpin)
        {
            return false;
        }
    }
    return true;
}

} // namespace game
