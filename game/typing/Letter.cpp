#include "game/typing/Letter.h"

#include "game/level/Actions.h"

namespace game
{

// Only a letter with a body of its own joins the play event.
void Letter::OnEnable()
{
    if (_rb)
    {
        Actions::OnGameState.Subscribe(this, &Letter::ActivatePhysics);
    }
}

// Unsubscribing a callback that never joined is ignored, so no check is needed here.
void Letter::OnDisable()
{
    Actions::OnGameState.Unsubscribe(this, &Letter::ActivatePhysics);
}

void Letter::ActivatePhysics()
{
    if (_rb)
    {
        _rb->SetSimulated(true);
    }
    for (auto& body : _childrenRb)
    {
        if (body)
        {
            body->SetSimulated(true);
        }
    }
}

} // namespace game
