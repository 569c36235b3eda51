#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/level/LetterData.h"

namespace game
{

/// The sounds of typing and of the level flow, played by name through the engine's audio:
/// "key" for each letter or space typed, "backspace", "go" when the letters are released
/// and "levelup" when the level-up banner starts.
class GameSounds : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<GameSounds>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void KeyTapped(LetterData* letter);
    void Backspace();
    void Go();
    void LevelUp();
};

} // namespace game
