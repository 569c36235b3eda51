#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/level/LetterData.h"
#include "game/typing/TextAreaHandler.h"

namespace game
{

/// The sounds of typing and of the level flow, played by name through the engine's audio:
/// "key" for each letter or space placed on the level's row, "keyfull" (a muted click) for a
/// key the full row turned away, "backspace", "go" when the letters are released and
/// "levelup" when the level-up banner starts; and the background loop "music".
class GameSounds : public engine::Component
{
public:
    /// The background loop ("music"), quiet under the effects.
    static constexpr float MusicVolume = 0.3f;

    static void Describe(engine::TypeBuilder<GameSounds>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The level's row exists from the scene's creation on: its placements are heard from here.
    void Start() override;

private:
    void Placed(LetterData* letter);
    void TurnedAway(LetterData* letter);
    void Backspace();
    void Go();
    void LevelUp();

    engine::Ref<TextAreaHandler> _row;
};

} // namespace game
