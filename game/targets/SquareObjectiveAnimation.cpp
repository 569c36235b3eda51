#include "game/targets/SquareObjectiveAnimation.h"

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
        _connectedObjective->OnContact.Subscribe(this, &SquareObjectiveAnimation::DestroyAnimation);
        _connectedObjective->OnReload.Subscribe(this, &SquareObjectiveAnimation::ReloadAnimations);
    }
}

void SquareObjectiveAnimation::OnDisable()
{
    if (_connectedObjective)
    {
        _connectedObjective->OnContact.Unsubscribe(this, &SquareObjectiveAnimation::DestroyAnimation);
        _connectedObjective->OnReload.Unsubscribe(this, &SquareObjectiveAnimation::ReloadAnimations);
    }
}

void SquareObjectiveAnimation::DestroyAnimation()
{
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
    _pieces.Stop();
    _pieces.Restore();
    _pieces.Bob(_offset);
}

} // namespace game
