/*
 * Shakes the row sideways when it refuses a letter. Start finds the current level's row and
 * listens to its OnRowFull; Shake then runs one tween for each part and keeps the parts in
 * _shaking, so that Stop can end them. Both the go key and a new shake go through Stop, which puts
 * the parts back at rest first.
 */
#include "game/presentation/RowShake.h"

#include "engine/tween/Tweens.h"
#include "game/level/Actions.h"
#include "game/level/LevelSystem.h"

#include <cmath>
#include <numbers>

namespace game
{

void RowShake::OnEnable()
{
    Actions::OnGameState.Subscribe(this, &RowShake::Stop);
}

void RowShake::OnDisable()
{
    Actions::OnGameState.Unsubscribe(this, &RowShake::Stop);
    if (_row)
    {
        _row->OnRowFull.Unsubscribe(this, &RowShake::Shake);
    }
}

void RowShake::Start()
{
    LevelSystem* levels = LevelSystem::Instance();
    LevelController* level = levels != nullptr ? levels->CurrentLevelController() : nullptr;
    TextAreaHandler* row = level != nullptr ? level->GetComponent<TextAreaHandler>() : nullptr;
    if (row != nullptr)
    {
        _row = engine::Ref<TextAreaHandler>(*row);
        _row->OnRowFull.Subscribe(this, &RowShake::Shake);
    }
}

void RowShake::OnDestroy()
{
    Stop();
}

bool RowShake::IsShaking() const
{
    for (const auto& t : _shaking)
    {
        if (t && engine::Tweens::IsTweening(*t))
        {
            return true;
        }
    }
    return false;
}

void RowShake::Shake(LetterData*)
{
    // A second refusal during a shake starts it again from the row's resting places.
    Stop();
    std::vector<engine::Transform*> parts = _row->LetterTransforms();
    // The dots are moved through the first dot's parent, as one part.
    if (engine::Transform* first = _row->Dot(0))
    {
        parts.push_back(first->Parent());
    }
    for (engine::Transform* part : parts)
    {
        if (part == nullptr)
        {
            continue;
        }
        // Read after Stop: taken in mid-shake, the offset would become the new resting place.
        const engine::Vector3 rest = part->Position();
        _shaking.emplace_back(*part);
        engine::Transform& t = *part;
        engine::Tweens::To(
            t, [] { return 0.0f; },
            [&t, rest](float done)
            {
                // A sine that fades out. At done = 1/12 the sine is 1 and the fade 11/12, so the
                // part is about 0.092 units to the right; at done = 1 the fade is 0 and it is back
                // at rest.
                const float swing = std::sin(done * Swings * 2.0f * std::numbers::pi_v<float>) * (1.0f - done);
                t.SetPosition({rest.x + swing * ShakeWidth, rest.y, rest.z});
            },
            1.0f, ShakeSeconds)
            .SetEase(engine::Ease::Linear);
    }
}

void RowShake::Stop()
{
    for (const auto& t : _shaking)
    {
        if (t)
        {
            // True completes the tween, so its last step returns the part to rest.
            engine::Tweens::Kill(*t, true);
        }
    }
    _shaking.clear();
}

} // namespace game
