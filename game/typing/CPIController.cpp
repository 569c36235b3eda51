/*
 * Lets content act as the keyboard by passing each call on as a shared action; a press is checked
 * against the letter list first.
 */
#include "game/typing/CPIController.h"

#include "engine/core/Log.h"
#include "game/level/Actions.h"

namespace game
{

void CPIController::PressSlot(int slot)
{
    // With nobody listening the press is dropped before the slot check, so a bad slot is not
    // logged then.
    if (!Actions::SpawnLetter.HasSubscribers())
    {
        return;
    }
    // With 5 letters, slots 0 to 4 pass if their entry is set; slot 5 is logged and raises
    // nothing.
    if (slot < 0 || slot >= static_cast<int>(_letterData.size()) || !_letterData[static_cast<std::size_t>(slot)])
    {
        engine::Log::Error("CPIController on '" + GetGameObject().Name() + "': Press_" + std::to_string(slot) +
                           " has no letter (the list holds " + std::to_string(_letterData.size()) + ")");
        return;
    }
    Actions::SpawnLetter.Raise(_letterData[static_cast<std::size_t>(slot)].Get());
}

void CPIController::Remove()
{
    Actions::RemoveLetter.Raise();
}

void CPIController::Go()
{
    Actions::OnGameState.Raise();
}

} // namespace game
