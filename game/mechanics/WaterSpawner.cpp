/*
 * Start launches Flow, which waits for the flag set by ActivateSpawner, sets the two strands
 * moving and then adds a piece to each at a fixed period. The newest piece of each strand carries
 * the chain: the next one is placed at its StartTransform and takes over its role. DeactivateAnims
 * ends this by stopping the coroutine and killing the tweens.
 */
#include "game/mechanics/WaterSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/level/Actions.h"

namespace game
{
namespace
{
constexpr float BobHeight = 0.4f;
constexpr float BobTime = 1.0f;
constexpr float DriftPerSecond = 1.0f;

void Bob(engine::Transform& parent, float delay)
{
    // Endless rise and fall: 0.4 units up in 1 s, then back down, a 2 s cycle.
    engine::Tweens::MoveY(parent, parent.Position().y + BobHeight, BobTime)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(delay);
}

void KillTweensBelow(engine::Transform& t)
{
    engine::Tweens::Kill(t);
    for (int i = 0; i < t.ChildCount(); ++i)
    {
        engine::Transform& child = *t.GetChild(i);
        // An inactive child is skipped together with everything below it.
        if (child.GetGameObject().ActiveInHierarchy())
        {
            KillTweensBelow(child);
        }
    }
}
} // namespace

void WaterSpawner::OnEnable()
{
    Actions::OnLevelChangingEnds.Subscribe(this, &WaterSpawner::ActivateSpawner);
    Actions::OnLevelChanging.Subscribe(this, &WaterSpawner::DeactivateAnims);
}

void WaterSpawner::OnDisable()
{
    Actions::OnLevelChangingEnds.Unsubscribe(this, &WaterSpawner::ActivateSpawner);
    Actions::OnLevelChanging.Unsubscribe(this, &WaterSpawner::DeactivateAnims);
}

engine::Routine WaterSpawner::Flow()
{
    co_await engine::WaitUntil{[this] { return isLevelInitialized; }};
    water1 = _lastSpawnedWater1;
    water2 = _lastSpawnedWater2;
    Bob(*_waterParent_1, 0.0f);
    // Delayed by half a cycle, so this strand starts to rise just as the first one reaches its
    // top.
    Bob(*_waterParent_2, BobTime);
    Drift(*water1, *_waterParent_1);
    _lastSpawnedWater1 = water1;
    Drift(*water2, *_waterParent_2);
    _lastSpawnedWater2 = water2;
    while (true)
    {
        // The first new pieces come at once, before any wait. The position is read at spawn time,
        // so a piece joins its strand however far that has drifted, 20 units per period.
        water1 = SpawnPiece(_lastSpawnedWater1, *_waterParent_1);
        _lastSpawnedWater1 = water1;
        water2 = SpawnPiece(_lastSpawnedWater2, *_waterParent_2);
        _lastSpawnedWater2 = water2;
        co_await engine::WaitForSeconds{SpawnPeriod};
    }
}

engine::Ref<MovingWater> WaterSpawner::SpawnPiece(const engine::Ref<MovingWater>& last, engine::Transform& parent)
{
    engine::InstantiateOptions at;
    at.Position = last && last->StartTransform ? last->StartTransform->Position() : _waterSpawnPoint->Position();
    at.Rotation = engine::Quaternion::Identity();
    engine::GameObject& copy = engine::Instantiate(*_waterTemplate, at);
    MovingWater* piece = copy.GetComponent<MovingWater>();
    if (piece == nullptr)
    {
        engine::Log::Error("WaterSpawner on '" + GetGameObject().Name() + "': the water template '" +
                           _waterTemplate->Name() + "' has no MovingWater on its root");
        // Keeps the old piece as the strand's newest, so the next period tries again from the same
        // place.
        return last;
    }
    Drift(*piece, parent);
    return engine::Ref<MovingWater>(*piece);
}

void WaterSpawner::Drift(MovingWater& piece, engine::Transform& parent)
{
    engine::Transform& t = piece.GetTransform();
    t.SetParent(&parent, true);
    // Each loop continues from where the last one ended: x, x + 1, x + 2 and so on. Height comes
    // from the bobbing parent.
    engine::Tweens::MoveX(t, t.Position().x + DriftPerSecond, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void WaterSpawner::DeactivateAnims()
{
    if (!isLevelInitialized)
    {
        return;
    }
    // Stopped before the tweens are killed, so Flow cannot add another drifting piece afterwards.
    StopAllCoroutines();
    engine::Tweens::Kill(*_waterParent_1);
    engine::Tweens::Kill(*_waterParent_2);
    KillTweensBelow(GetTransform());
}

} // namespace game
