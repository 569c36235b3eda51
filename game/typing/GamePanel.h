#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game
{

/// The panel over the play area that takes the player's taps on the level. Once the level
/// has settled, a tap either closes the keyboard or returns the game to typing.
class GamePanel : public engine::Component
{
public:
    bool AcceptsPointerEvents() const override { return true; }
    void OnPointerClick(const engine::PointerEventData& data) override;
    /// The tap itself, without a pointer event (the pointer hook and tests call it).
    void Tap();

    void EnableSwitchState() { _switchState = true; }
    void LevelChanging() { _canSwitchGameState = false; }
    void LevelChangingEnds() { _canSwitchGameState = true; }

    bool CanSwitchGameState() const { return _canSwitchGameState; }
    bool SwitchState() const { return _switchState; }

    static void Describe(engine::TypeBuilder<GamePanel>&) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _canSwitchGameState = false;
    bool _switchState = true;
};

} // namespace game
