/*
 * Decides when a headless run may stop, by timing how long nothing has been pending. On each call
 * Quiet combines the caller's input state, the runtime's pending work and LettersInFlight, which
 * looks for a letter body that is both moving and on screen; a single pending item restarts the
 * wait.
 */
#include "app/QuietWatch.h"

#include "app/ObjectLocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/typing/Letter.h"

#include <cmath>

namespace app
{
namespace
{
// Below these a letter counts as lying still (metres per second, degrees per second).
constexpr float RestingSpeed = 0.05f;
constexpr float RestingTurn = 5.0f;

bool OnScreen(engine::GameObject& object)
{
    std::optional<engine::Vector2> point = ScreenPointOf(object);
    return point && point->x >= 0.0f && point->y >= 0.0f &&
           point->x <= static_cast<float>(engine::Input::ScreenWidth()) &&
           point->y <= static_cast<float>(engine::Input::ScreenHeight());
}

// Bodies that are not simulated or not dynamic never count, whatever velocity they report.
bool Moving(const engine::Rigidbody2D& body)
{
    return body.Simulated() && body.BodyType() == engine::RigidbodyType2D::Dynamic &&
           (body.Velocity().Magnitude() > RestingSpeed || std::fabs(body.AngularVelocity()) > RestingTurn);
}
} // namespace

bool LettersInFlight(engine::Runtime& runtime)
{
    for (game::Letter* letter : runtime.FindObjectsOfType<game::Letter>())
    {
        for (engine::Rigidbody2D* body : letter->GetGameObject().GetComponentsInChildren<engine::Rigidbody2D>())
        {
            if (Moving(*body) && OnScreen(body->GetGameObject()))
            {
                return true;
            }
        }
    }
    return false;
}

bool QuietWatch::Quiet(bool inputDone, double now)
{
    // The letter search comes last, so it is skipped while input or runtime work is pending.
    if (!inputDone || _runtime.HasPendingWork() || LettersInFlight(_runtime))
    {
        _quietSince.reset();
        return false;
    }
    if (!_quietSince)
    {
        _quietSince = now;
    }
    // The small margin absorbs rounding in the clock, so a hold of 0.4999999 s still counts as 0.5
    // s.
    return now - *_quietSince + 1e-6 >= QuietHold;
}

} // namespace app
