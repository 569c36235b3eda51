/*
 * Turns the two special keys into the shared actions RemoveLetter and OnSpaceBarPressed.
 */
#include "game/typing/CustomKeyAction.h"

#include "game/level/Actions.h"

namespace game
{

void CustomKeyAction::BackspaceAction()
{
    Actions::RemoveLetter.Raise();
}

void CustomKeyAction::LeaveSpace()
{
    Actions::OnSpaceBarPressed.Raise();
}

} // namespace game
