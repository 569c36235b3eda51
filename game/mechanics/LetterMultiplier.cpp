/*
 * A letter reported by the CollisionListener is recorded in two lists, shrunk by a tween and
 * copied at each exit point by a single coroutine. _passedLetters is the work queue and loses its
 * head after copying; _takenLetters only grows and keeps a letter from being accepted twice.
 * Progress lives in the queue rather than in the coroutine, which is why each arrival can stop and
 * restart it.
 */
#include "game/mechanics/LetterMultiplier.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelSystem.h"
#include "game/typing/Letter.h"

#include <algorithm>
#include <string>

namespace game
{
namespace
{
constexpr float ShrinkTime = 0.25f;
constexpr float CopyDelay = 0.13f;
constexpr engine::Vector2 CopyPush{0.0f, -0.01f};

template <class T> bool Contains(const std::vector<engine::Ref<T>>& list, T& item)
{
    return std::find(list.begin(), list.end(), engine::Ref<T>(item)) != list.end();
}
} // namespace

void LetterMultiplier::Awake()
{
    if (_targetsParent)
    {
        for (int i = 0; i < _targetsParent->ChildCount(); ++i)
        {
            // Appended to whatever the list already holds, so the label counts both: two points
            // already listed and three children give "5x".
            _multiplierPoints.emplace_back(*_targetsParent->GetChild(i));
        }
    }
    if (_counterText)
    {
        _counterText->SetText(std::to_string(_multiplierPoints.size()) + "x");
    }
}

void LetterMultiplier::OnEnable()
{
    if (_collisionListener)
    {
        _collisionListener->OnCollision.Subscribe(this, &LetterMultiplier::OnCollided);
    }
}

void LetterMultiplier::OnDisable()
{
    if (_collisionListener)
    {
        _collisionListener->OnCollision.Unsubscribe(this, &LetterMultiplier::OnCollided);
    }
}

void LetterMultiplier::OnCollided(Letter* letter)
{
    if (letter == nullptr || Contains(_passedLetters, *letter) || Contains(_takenLetters, *letter))
    {
        return;
    }
    _passedLetters.emplace_back(*letter);
    _takenLetters.emplace_back(*letter);
    engine::Audio::Play("gate", 0.8f, 0.05f);
    // Held as a Ref because the callback runs after the tween, when the object may be gone.
    engine::Ref<engine::GameObject> shrinking(letter->GetGameObject());
    engine::Tweens::Scale(letter->GetTransform(), 0.0f, ShrinkTime)
        .OnComplete(
            [shrinking]
            {
                if (shrinking)
                {
                    // Deactivated, not destroyed: the letter may still be waiting in the queue and
                    // is the source its copies are made from.
                    shrinking->SetActive(false);
                }
            });
    // A new letter starts the routine over from the head of the queue.
    StopCoroutine(_multiplication);
    // A restart begins with a fresh CopyDelay. If letter A enters at 0 s and B at 0.1 s, A is
    // copied at 0.23 s and, with a _waitDelay of 0.3 s, B at 0.66 s.
    _multiplication = StartCoroutine(Multiplication());
}

engine::Routine LetterMultiplier::Multiplication()
{
    while (!_passedLetters.empty())
    {
        engine::Ref<Letter> current = _passedLetters.front();
        co_await engine::WaitForSeconds{CopyDelay};
        // A letter that is gone by now yields no copies but still leaves the queue, so it does not
        // block those behind it.
        if (current)
        {
            for (const auto& point : _multiplierPoints)
            {
                if (point)
                {
                    SpawnLetter(*current, *point);
                }
            }
        }
        // Leaving the queue in the step that made the copies: a restart never copies it twice.
        _passedLetters.erase(_passedLetters.begin());
        co_await engine::WaitForSeconds{_waitDelay};
    }
}

void LetterMultiplier::SpawnLetter(Letter& objectToSpawn, engine::Transform& spawnTransform)
{
    float z = spawnTransform.EulerAngles().z;
    // The target is relative to the current angle, so an exit at 0 degrees turns to -90. In an
    // uninterrupted queue the next copies come CopyDelay after this turn has had its full time.
    engine::Tweens::Rotate(spawnTransform, {0.0f, 0.0f, z - 90.0f}, _waitDelay);

    engine::InstantiateOptions at;
    at.Position = spawnTransform.Position();
    at.Rotation = engine::Quaternion::Identity();
    engine::GameObject& copy = engine::Instantiate(objectToSpawn.GetGameObject(), at);
    // The source is in the middle of shrinking (or already gone): the copy is whole and live.
    copy.GetTransform().SetLocalScale(engine::Vector3::One());
    copy.SetActive(true);
    LevelSystem* levels = LevelSystem::Instance();
    if (levels != nullptr && levels->CurrentLevelController() != nullptr)
    {
        copy.GetTransform().SetParent(&levels->CurrentLevelController()->GetTransform(), true);
    }
    if (auto* body = copy.GetComponent<engine::Rigidbody2D>())
    {
        body->SetSimulated(true);
        body->AddForce(CopyPush, engine::ForceMode2D::Force);
    }
}

} // namespace game
