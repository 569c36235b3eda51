#pragma once

#include "engine/core/Asset.h"
#include "engine/core/TypeBuilder.h"

namespace game
{

/// The zero-based index of the level being played, shared by every scene of a run. The
/// stored value is never used: it reads 0 after loading and is filled from the preference
/// store when a game scene starts.
class CurrentLevelData : public engine::Asset
{
public:
    int CurrentLevel = 0;

    void OnAfterDeserialize() override { CurrentLevel = 0; }

    static void Describe(engine::TypeBuilder<CurrentLevelData>& type)
    {
        type.Field("CurrentLevel", &CurrentLevelData::CurrentLevel);
    }
};

} // namespace game
