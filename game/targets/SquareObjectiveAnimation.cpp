/*
 * Drives the three pieces of a square target from the events of the Objective on the same object.
 * OnHit plays the knock-out without particles, OnContact blows the pieces apart with the burst,
 * and OnReload puts them back. Awake has to cache the pieces before they first bob.
 */
#include "game/targets/SquareObjectiveAnimation.h"

#include "game/targets/KnockOut.h"

namespace game
{

void SquareObjectiveAnimation::Awake()
{
    _connectedObjective = GetComponent<Objective>();
    _pieces.Cache(_upSide, _rightSide, _leftSide);
    _pieces.Bob(_offset);
}

void SquareObjectiveAnimation::OnEnable()
{
    if (_connectedObjective)
    {
        _connectedObjective->OnHit.Subscribe(this, &SquareObjectiveAnimation::KnockedOut);
        _connectedObjective->OnContact.Subscribe(this, &SquareObjectiveAnimation::DestroyAnimation);
        _connectedObjective->OnReload.Subscribe(this, &SquareObjectiveAnimation::ReloadAnimations);
    }
}

void SquareObjectiveAnimation::OnDisable()
{
    if (_connectedObjective)
    {
        _connectedObjective->OnHit.Unsubscribe(this, &SquareObjectiveAnimation::KnockedOut);
        _connectedObjective->OnContact.Unsubscribe(this, &SquareObjectiveAnimation::DestroyAnimation);
        _connectedObjective->OnReload.Unsubscribe(this, &SquareObjectiveAnimation::ReloadAnimations);
    }
}

void SquareObjectiveAnimation::DestroyAnimation()
{
    // The bob ends first, so that it does not move the pieces against the blow-apart.
    _pieces.Stop();
    _pieces.BlowApart();
    if (_destroyParticle)
    {
        _destroyParticle->Play();
    }
}

void SquareObjectiveAnimation::ReloadAnimations()
{
    if (_destroyParticle)
    {
        _destroyParticle->Stop();
        _destroyParticle->Clear();
    }
    // The order matters: the running motion ends, the pieces return to their places, and only then
    // does a new bob start from there.
    _pieces.Stop();
    _pieces.Restore();
    _pieces.Bob(_offset);
}

void SquareObjectiveAnimation::KnockedOut()
{
    // The burst comes with the blow-apart of the contact that follows.
    KnockOut::Play(nullptr);
}

} // namespace game
