/*
 * Fills the shared alphabet from the listed letters and turns each OnKeyPressed code found there
 * into SpawnLetter.
 */
#include "game/typing/LetterSpawnHandler.h"

#include "engine/core/Log.h"
#include "game/level/Actions.h"
#include "game/level/AlphabetData.h"

namespace game
{

void LetterSpawnHandler::InitAlphabet()
{
    // The alphabet is static and outlives this object, so entries left by an earlier handler are
    // dropped first.
    AlphabetData::Alphabet.clear();
    for (const auto& letter : _lettersData)
    {
        if (!letter)
        {
            continue;
        }
        // A key code listed twice is a content error: the first entry stays.
        if (!AlphabetData::Alphabet.emplace(letter->Key, letter).second)
        {
            // Reached when emplace returns false, which means the key was present and its entry is
            // untouched.
            engine::Log::Error("LetterSpawnHandler on '" + GetGameObject().Name() + "': key code " +
                               std::to_string(letter->Key) + " is listed twice; '" + letter->Name() + "' is left out");
        }
    }
}

void LetterSpawnHandler::OnEnable()
{
    Actions::OnKeyPressed.Subscribe(this, &LetterSpawnHandler::HandleKeyPress);
}

void LetterSpawnHandler::OnDisable()
{
    Actions::OnKeyPressed.Unsubscribe(this, &LetterSpawnHandler::HandleKeyPress);
}

void LetterSpawnHandler::HandleKeyPress(int keyCode)
{
    auto it = AlphabetData::Alphabet.find(keyCode);
    // A code with no letter in the alphabet is ignored without a log entry.
    if (it != AlphabetData::Alphabet.end() && it->second)
    {
        Actions::SpawnLetter.Raise(it->second.Get());
    }
}

} // namespace game
