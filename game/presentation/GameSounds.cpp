/*
 * Turns game events into sound effects. While the component is enabled, four Actions events are
 * each bound to one handler, and that handler plays one sound by name. No state is kept, so a
 * subscription added in OnEnable needs its matching removal in OnDisable.
 */
#include "game/presentation/GameSounds.h"

#include "engine/audio/AudioSystem.h"
#include "game/level/Actions.h"

namespace game
{

void GameSounds::OnEnable()
{
    Actions::SpawnLetter.Subscribe(this, &GameSounds::KeyTapped);
    Actions::RemoveLetter.Subscribe(this, &GameSounds::Backspace);
    Actions::OnGameState.Subscribe(this, &GameSounds::Go);
    Actions::OnLevelEnd.Subscribe(this, &GameSounds::LevelUp);
}

void GameSounds::OnDisable()
{
    Actions::SpawnLetter.Unsubscribe(this, &GameSounds::KeyTapped);
    Actions::RemoveLetter.Unsubscribe(this, &GameSounds::Backspace);
    Actions::OnGameState.Unsubscribe(this, &GameSounds::Go);
    Actions::OnLevelEnd.Unsubscribe(this, &GameSounds::LevelUp);
}

void GameSounds::KeyTapped(LetterData*)
{
    engine::Audio::Play("key", 0.7f);
}

void GameSounds::Backspace()
{
    engine::Audio::Play("backspace", 0.7f);
}

void GameSounds::Go()
{
    engine::Audio::Play("go");
}

void GameSounds::LevelUp()
{
    engine::Audio::Play("levelup");
}

} // namespace game
