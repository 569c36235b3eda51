#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/level/CurrentLevelData.h"
#include "game/presentation/StarScorer.h"

#include <string>

namespace game
{

/// The game's own progression report, beside the frame's: through the analytics service it
/// reports, naming the level index ("Game:Level_003"), the start of a level that came in, its
/// retries (a tap that restarts a throw, as a fail) and its clear, with the stars earned and
/// the letters used as design events ("Game:Level_003:Stars", "Game:Level_003:Letters").
class ProgressReport : public engine::Component
{
public:
    /// The name the report gives the level with that index.
    static std::string ProgressionName(int levelIndex);

    static void Describe(engine::TypeBuilder<ProgressReport>& type)
    {
        type.Field("_currentLevel", &ProgressReport::_currentLevel).Field("_scorer", &ProgressReport::_scorer);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Thrown() { _thrown = true; }
    void BackToTyping();
    void Scored(int stars);
    int Level() const { return _currentLevel ? _currentLevel->CurrentLevel : 0; }

    engine::Ref<CurrentLevelData> _currentLevel;
    engine::Ref<StarScorer> _scorer;
    bool _thrown = false;
};

} // namespace game
