/*
 * Turns game events into named sounds. The backspace, go and level-up events are static and are
 * joined in OnEnable, while the two typing events belong to the current level's row, which Start
 * finds through LevelSystem and the level's controller. OnDisable leaves both groups.
 */
#include "game/presentation/GameSounds.h"

#include "engine/audio/AudioSystem.h"
#include "game/level/Actions.h"
#include "game/level/LevelSystem.h"

namespace game
{

void GameSounds::OnEnable()
{
    Actions::RemoveLetter.Subscribe(this, &GameSounds::Backspace);
    Actions::OnGameState.Subscribe(this, &GameSounds::Go);
    Actions::OnLevelEnd.Subscribe(this, &GameSounds::LevelUp);
}

void GameSounds::OnDisable()
{
    // The reference is empty if Start found no row or has not run yet.
    if (_row)
    {
        _row->OnLetterPlaced.Unsubscribe(this, &GameSounds::Placed);
        _row->OnRowFull.Unsubscribe(this, &GameSounds::TurnedAway);
    }
    Actions::RemoveLetter.Unsubscribe(this, &GameSounds::Backspace);
    Actions::OnGameState.Unsubscribe(this, &GameSounds::Go);
    Actions::OnLevelEnd.Unsubscribe(this, &GameSounds::LevelUp);
}

void GameSounds::Start()
{
    // Under everything, from the first game scene on; a reload lets it play on.
    engine::Audio::PlayMusic("music", MusicVolume);
    LevelSystem* levels = LevelSystem::Instance();
    LevelController* level = levels != nullptr ? levels->CurrentLevelController() : nullptr;
    TextAreaHandler* row = level != nullptr ? level->GetComponent<TextAreaHandler>() : nullptr;
    // Without a level or a row the key sounds stay silent, while the music and the other effects
    // still play.
    if (row == nullptr)
    {
        return;
    }
    _row = engine::Ref<TextAreaHandler>(*row);
    _row->OnLetterPlaced.Subscribe(this, &GameSounds::Placed);
    _row->OnRowFull.Subscribe(this, &GameSounds::TurnedAway);
}

// The letter is ignored, so each placement sounds the same.
void GameSounds::Placed(LetterData*)
{
    engine::Audio::Play("key", 0.7f);
}

void GameSounds::TurnedAway(LetterData*)
{
    engine::Audio::Play("keyfull", 0.8f);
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
