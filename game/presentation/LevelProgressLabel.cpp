/*
 * Writes the level's name into the label once, at Start, and does nothing when either reference is
 * unset.
 */
#include "game/presentation/LevelProgressLabel.h"

namespace game
{

std::string LevelProgressLabel::TextFor(int levelIndex)
{
    return levelIndex == 0 ? std::string("Tutorial") : "Level " + std::to_string(levelIndex);
}

void LevelProgressLabel::Start()
{
    if (_label && _currentLevel)
    {
        _label->SetText(TextFor(_currentLevel->CurrentLevel));
    }
}

} // namespace game
