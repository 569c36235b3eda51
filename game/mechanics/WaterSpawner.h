#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "game/mechanics/MovingWater.h"

namespace game
{

/// A band of water in two strands. Once the level has arrived (OnLevelChangingEnds) both
/// strand parents bob, out of step, every piece drifts right at one unit a second, and every
/// 20 s each strand gets a new piece at the back of its newest one. The level change
/// (OnLevelChanging) freezes it all where it stands.
class WaterSpawner : public engine::Component
{
public:
    static constexpr float SpawnPeriod = 20.0f;

    void ActivateSpawner() { isLevelInitialized = true; }
    void DeactivateAnims();

    bool IsFlowing() const { return isLevelInitialized; }

    static void Describe(engine::TypeBuilder<WaterSpawner>& type)
    {
        type.Field("_waterTemplate", &WaterSpawner::_waterTemplate)
            .Field("_waterSpawnPoint", &WaterSpawner::_waterSpawnPoint)
            .Field("_waterEndPoint", &WaterSpawner::_waterEndPoint)
            .Field("_waterParent_1", &WaterSpawner::_waterParent_1)
            .Field("_waterParent_2", &WaterSpawner::_waterParent_2)
            .Field("_lastSpawnedWater1", &WaterSpawner::_lastSpawnedWater1)
            .Field("_lastSpawnedWater2", &WaterSpawner::_lastSpawnedWater2);
    }

protected:
    void Start() override { StartCoroutine(Flow()); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Flow();
    /// A new piece at the back of the strand (or at the spawn point when the strand is empty).
    engine::Ref<MovingWater> SpawnPiece(const engine::Ref<MovingWater>& last, engine::Transform& parent);
    /// Hangs the piece under the strand's parent and sets it drifting for ever.
    static void Drift(MovingWater& piece, engine::Transform& parent);

    engine::Ref<engine::Template> _waterTemplate;
    engine::Ref<engine::Transform> _waterSpawnPoint;
    engine::Ref<engine::Transform> _waterEndPoint;
    engine::Ref<engine::Transform> _waterParent_1;
    engine::Ref<engine::Transform> _waterParent_2;
    engine::Ref<MovingWater> _lastSpawnedWater1;
    engine::Ref<MovingWater> _lastSpawnedWater2;
    engine::Ref<MovingWater> water1;
    engine::Ref<MovingWater> water2;
    bool isLevelInitialized = false;
};

} // namespace game
