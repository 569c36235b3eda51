#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game
{

/// The level templates in play order; each has a LevelController on its root.
class LevelData : public engine::Asset
{
public:
    std::vector<engine::Ref<engine::Template>> LevelControllers;

    int Count() const { return static_cast<int>(LevelControllers.size()); }

    static void Describe(engine::TypeBuilder<LevelData>& type)
    {
        type.Field("LevelControllers", &LevelData::LevelControllers)
            .Require(
                "LevelControllers", [](const LevelData& data) { return !data.LevelControllers.empty(); },
                "at least one level template: the level system has nothing to play without one");
    }
};

} // namespace game
