#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/CurrentLevelData.h"

#include <string>

namespace game
{

/// The HUD label that tells the player which level they are on: "Tutorial" on level index 0,
/// "Level N" with N the level index on every other level, so it agrees with the number the
/// level-up banner showed before this level came in. Filled before the first frame, once the
/// level system has read the saved index; a level change reloads the scene and a new label.
class LevelProgressLabel : public engine::Component
{
public:
    /// What the label reads on the level with that index.
    static std::string TextFor(int levelIndex);

    static void Describe(engine::TypeBuilder<LevelProgressLabel>& type)
    {
        type.Field("_currentLevel", &LevelProgressLabel::_currentLevel).Field("_label", &LevelProgressLabel::_label);
    }

protected:
    void Start() override;

private:
    engine::Ref<CurrentLevelData> _currentLevel;
    engine::Ref<engine::Text> _label;
};

} // namespace game
