/*
 * Swaps a square target between its coloured and gray sets in answer to its Objective's events,
 * its own trigger and the level change. The first body to enter an armed zone causes KnockedOut
 * and then Contact, since the Objective raises OnHit before OnContact. ObjectivePieces holds only
 * the coloured pieces and moves those; the gray ones are passed to it as twins when poses are
 * restored.
 */
#include "game/targets/ObjectiveSpriteActivator.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "game/level/Actions.h"
#include "game/targets/KnockOut.h"
#include "game/typing/Letter.h"

namespace game
{

void ObjectiveSpriteActivator::Awake()
{
    // Records the poses before any event can move the pieces; Contact returns to them each time.
    _pieces.Cache(_upSide, _rightSide, _leftSide);
    _connectedObjective = GetComponent<Objective>();
}

void ObjectiveSpriteActivator::OnEnable()
{
    // Without an Objective on the same object, only the trigger and the level change drive the
    // visuals.
    if (_connectedObjective)
    {
        _connectedObjective->OnHit.Subscribe(this, &ObjectiveSpriteActivator::KnockedOut);
        _connectedObjective->OnContact.Subscribe(this, &ObjectiveSpriteActivator::Contact);
        _connectedObjective->OnReload.Subscribe(this, &ObjectiveSpriteActivator::Reload);
    }
    Actions::OnLevelChanging.Subscribe(this, &ObjectiveSpriteActivator::LevelEnd);
}

void ObjectiveSpriteActivator::OnDisable()
{
    if (_connectedObjective)
    {
        _connectedObjective->OnHit.Unsubscribe(this, &ObjectiveSpriteActivator::KnockedOut);
        _connectedObjective->OnContact.Unsubscribe(this, &ObjectiveSpriteActivator::Contact);
        _connectedObjective->OnReload.Unsubscribe(this, &ObjectiveSpriteActivator::Reload);
    }
    Actions::OnLevelChanging.Unsubscribe(this, &ObjectiveSpriteActivator::LevelEnd);
}

// Sets both groups on every call, whatever was shown before, so the two are never left active
// together. Unassigned pieces are skipped.
void ObjectiveSpriteActivator::EnableDisableSquares(bool coloured)
{
    for (const auto& piece : {_upSide, _rightSide, _leftSide})
    {
        if (piece)
        {
            piece->GetGameObject().SetActive(coloured);
        }
    }
    for (const auto& piece : {_upSideGray, _rightSideGray, _leftSideGray})
    {
        if (piece)
        {
            piece->GetGameObject().SetActive(!coloured);
        }
    }
}

void ObjectiveSpriteActivator::Contact()
{
    EnableDisableSquares(false);
    // Has to come before Bob, which measures its offset from where the pieces stand; otherwise
    // repeated contacts would start from displaced positions.
    _pieces.Restore({_upSideGray.Get(), _rightSideGray.Get(), _leftSideGray.Get()});
    _pieces.Bob(_offset);
}

void ObjectiveSpriteActivator::OnTriggerEnter2D(engine::Collider2D& other)
{
    // Other bodies still reach Contact through the Objective, but only a letter brings up the
    // colour.
    if (other.GetGameObject().GetComponent<Letter>() != nullptr)
    {
        EnableDisableSquares(true);
    }
}

void ObjectiveSpriteActivator::Reload()
{
    if (_destroyParticle)
    {
        _destroyParticle->Stop();
        // Clears particles left from the knock-out, so a target armed again shows no remains of
        // its burst.
        _destroyParticle->Clear();
    }
    EnableDisableSquares(false);
    // The pieces stop wherever the bobbing had taken them; the next Contact puts them back.
    _pieces.Stop();
}

void ObjectiveSpriteActivator::LevelEnd()
{
    if (_destroyParticle)
    {
        _destroyParticle->Play();
    }
    // The bobbing goes on beside the blow-apart.
    _pieces.BlowApart();
}

void ObjectiveSpriteActivator::KnockedOut()
{
    KnockOut::Play(_destroyParticle.Get());
}

} // namespace game
