/*
 * Runs a dancing target from registration to knock-out. Awake enters it in the level system,
 * starts a dance and colours the sprite by level. The trigger callback looks for a Letter on
 * whatever touched it. The first one found leads to DeActivate, which ends the dance and takes the
 * objective off the level system's list, and then to OnContact, which releases the body parts.
 */
#include "game/targets/RagdollObjective.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/level/LevelSystem.h"
#include "game/targets/KnockOut.h"
#include "game/typing/Letter.h"

namespace game
{

void RagdollObjective::Awake()
{
    _animator = GetComponentInChildren<engine::Animator>();
    if (LevelSystem* levelSystem = LevelSystem::Instance())
    {
        levelSystem->AssignObjective(*this);
    }
    _collider2D = GetComponent<engine::Collider2D>();
    if (_animator)
    {
        _animator->SetTrigger("dance_0" + std::to_string(engine::Random::Range(1, 3)));
    }
    ApplyLevelColour();
}

void RagdollObjective::ApplyLevelColour()
{
    if (!_ragdollSprite || !_currentLevel)
    {
        return;
    }
    if (_ragdollColors.empty())
    {
        engine::Log::Warning("RagdollObjective on '" + GetGameObject().Name() +
                             "' has no colours; the figure keeps its authored colour");
        return;
    }
    // A positive remainder, so that a negative level still picks a colour of the list.
    int n = static_cast<int>(_ragdollColors.size());
    // With 3 colours, level 4 gives index 1, and level -1 gives -1 % 3 = -1, then (-1 + 3) % 3 =
    // 2.
    int index = ((_currentLevel->CurrentLevel % n) + n) % n;
    _ragdollSprite->SetColor(_ragdollColors[static_cast<std::size_t>(index)]);
}

void RagdollObjective::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (_isCollided)
    {
        return;
    }
    engine::GameObject& hit = other.GetGameObject();
    Letter* letter = hit.GetComponent<Letter>();
    // The collider may sit on a child of the letter, so the direct parent is tried too, but
    // nothing higher up.
    if (letter == nullptr && hit.GetTransform().Parent() != nullptr)
    {
        letter = hit.GetTransform().Parent()->GetGameObject().GetComponent<Letter>();
    }
    if (letter == nullptr)
    {
        return;
    }
    // Set before the rest, so that another collider of the letter entering later cannot raise
    // OnContact again.
    _isCollided = true;
    DeActivate();
    if (_collider2D)
    {
        _collider2D->SetEnabled(false);
    }
    // Raised last: the animator is already off, so it no longer poses the parts when the listeners
    // push them.
    OnContact.Raise(&letter->GetTransform(), _explodePower);
}

void RagdollObjective::DeActivate()
{
    if (_isDeactivated)
    {
        return;
    }
    KnockOut::Play(_explodeParticle.Get());
    _isDeactivated = true;
    if (_animator)
    {
        _animator->SetEnabled(false);
    }
    if (LevelSystem* levelSystem = LevelSystem::Instance())
    {
        levelSystem->RemoveObjective(*this, false, 0.0f);
    }
}

} // namespace game
