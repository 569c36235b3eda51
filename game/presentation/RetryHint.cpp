/*
 * Waits after a throw until nothing can change the outcome, then shows a pulsing label. The go key
 * starts a coroutine that polls ThrowIsOver, which asks IsGone and HeldInPlace about the letters;
 * the answer must stay true for RestFor seconds before the label appears. The boxes in _held carry
 * each letter's recent movement from one look to the next. A level change stops the wait and hides
 * the label.
 */
#include "game/presentation/RetryHint.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/level/Actions.h"
#include "game/mechanics/LetterMultiplier.h"
#include "game/typing/Letter.h"

#include <algorithm>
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
    // The pulse is started on the transform, so it is killed by that same target; it loops without
    // end and would not finish by itself.
    engine::Tweens::Kill(GetTransform(), false);
}

void RetryHint::Thrown()
{
    // A new throw replaces the wait under way, so two coroutines never share _held.
    StopCoroutine(_waiting);
    _waiting = StartCoroutine(WaitForRest());
}

void RetryHint::LevelChanging()
{
    _levelChanging = true;
    StopCoroutine(_waiting);
    if (_label)
    {
        _label->SetEnabled(false);
    }
}

engine::Routine RetryHint::WaitForRest()
{
    _held.clear();
    co_await engine::WaitForSeconds{FirstLook};
    // Negative means not at rest. If all is still from 2.0 s the wait ends at about 2.5 s, but
    // movement seen at 2.3 s starts the count afresh.
    double stillSince = -1.0;
    while (true)
    {
        double now = engine::Time::GameTimeExact();
        if (!ThrowIsOver(now))
        {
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
    engine::Tweens::PunchScale(GetTransform(), {0.08f, 0.08f, 0.08f}, 1.2f, 1, 1.0f).SetLoops(-1);
}

namespace
{
/// Off the screen and not coming back: below it (under gravity), above it with gravity turned
/// over or off, or out to a side, past the level's walls.
bool IsGone(const engine::Rigidbody2D& body, const engine::Rect& view)
{
    const engine::Vector2 at = body.Position();
    // The margin is added on both sides, hence twice in the size: a view from -5 to 5 becomes -6
    // to 6.
    const engine::Rect around{view.x - RetryHint::GoneMargin, view.y - RetryHint::GoneMargin,
                              view.width + 2 * RetryHint::GoneMargin, view.height + 2 * RetryHint::GoneMargin};
    if (around.Contains(at))
    {
        return false;
    }
    const bool above = at.y > around.y + around.height;
    const bool below = at.y < around.y;
    // Height is tested before the sides, so a letter off a corner is judged by its gravity. With
    // zero gravity it counts as gone either way.
    if (above)
    {
        return body.GravityScale() <= 0.0f;
    }
    if (below)
    {
        return body.GravityScale() >= 0.0f;
    }
    return true;
}
} // namespace

bool RetryHint::HeldInPlace(Letter& letter, engine::Vector2 at, double now)
{
    // Drops the boxes of destroyed letters before the search.
    std::erase_if(_held, [](const Held& held) { return !held.Target; });
    auto found =
        std::find_if(_held.begin(), _held.end(), [&](const Held& held) { return held.Target.Get() == &letter; });
    if (found == _held.end())
    {
        _held.push_back({engine::Ref<Letter>(letter), at, at, now});
        return false;
    }
    Held& held = *found;
    const engine::Vector2 min{std::min(held.Min.x, at.x), std::min(held.Min.y, at.y)};
    const engine::Vector2 max{std::max(held.Max.x, at.x), std::max(held.Max.y, at.y)};
    // The grown box is tested before it is stored. Positions x 1.0 and 1.2 span 0.2 and fit; a
    // third at 1.3 would span 0.3, over 0.25, so the box restarts there with a new time.
    if (max.x - min.x > HeldWidth || max.y - min.y > HeldHeight)
    {
        held = {held.Target, at, at, now};
        return false;
    }
    held.Min = min;
    held.Max = max;
    return now - held.Since >= HeldFor;
}

bool RetryHint::ThrowIsOver(double now)
{
    engine::Runtime* runtime = engine::Runtime::Current();
    // Without a runtime there is nothing to wait for, so the polling loop can end.
    if (runtime == nullptr)
    {
        return true;
    }
    if (runtime->HasPendingWork())
    {
        return false;
    }
    for (LetterMultiplier* gate : runtime->FindObjectsOfType<LetterMultiplier>())
    {
        if (gate->QueueLength() > 0)
        {
            return false;
        }
    }
    const engine::Camera* camera = engine::Camera::Main();
    bool over = true;
    for (Letter* letter : runtime->FindObjectsOfType<Letter>())
    {
        auto* body = letter->GetComponent<engine::Rigidbody2D>();
        // Letters without a simulated body, or hidden, cannot hold up the hint.
        if (body == nullptr || !body->Simulated() || !letter->GetGameObject().ActiveInHierarchy())
        {
            continue;
        }
        if (camera != nullptr && IsGone(*body, camera->VisibleWorldRect()))
        {
            continue;
        }
        const bool moving = body->Velocity().Magnitude() > StillSpeed || std::abs(body->AngularVelocity()) > StillSpin;
        // Every letter is looked at, so that each one's box stays current.
        if (!HeldInPlace(*letter, body->Position(), now) && moving)
        {
            over = false;
        }
    }
    return over;
}

} // namespace game
