#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace game
{

/// The level templates in play order; each has a LevelController on its root.
class LevelData : public engine::Asset
{
public:
    std::vector<engine::Ref<engine::Template>> LevelControllers;

    int Count() const { return static_cast<int>(LevelControllers.size()); }

    /// What a level template lacks to be played and won: "" when it has a typing row (a
    /// TextAreaHandler) and at least one target (a RagdollObjective), else the missing parts.
    static std::string MissingFromLevel(const engine::Template& level);
    /// True when every level template can be played; names each one that cannot in an error
    /// line, since an empty level shows a blank screen that can never be won.
    bool EveryLevelPlayable() const;

    static void Describe(engine::TypeBuilder<LevelData>& type)
    {
        type.Field("LevelControllers", &LevelData::LevelControllers)
            .Require(
                "LevelControllers", [](const LevelData& data) { return !data.LevelControllers.empty(); },
                "at least one level template: the level system has nothing to play without one")
            .Require(
                "LevelControllers", [](const LevelData& data) { return data.EveryLevelPlayable(); },
                "level templates that each have a typing row (a TextAreaHandler) and a target (a "
                "RagdollObjective)");
    }
};

} // namespace game
