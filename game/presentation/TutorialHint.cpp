/*
 * Guides the first typing on the tutorial with a line of text and a bobbing hand. Start decides
 * once whether the hint applies and finds the row; Update then picks the step each frame from the
 * number of letters on that row. The go key hides it through Show, whose flag also stops Update.
 */
#include "game/presentation/TutorialHint.h"

#include "engine/core/Time.h"
#include "game/level/Actions.h"
#include "game/level/LevelSystem.h"
#include "game/level/PersistentLevelController.h"

#include <cmath>

namespace game
{

void TutorialHint::Awake()
{
    Show(false);
}

void TutorialHint::OnEnable()
{
    Actions::OnGameState.Subscribe(this, &TutorialHint::Thrown);
}

void TutorialHint::OnDisable()
{
    Actions::OnGameState.Unsubscribe(this, &TutorialHint::Thrown);
}

void TutorialHint::Start()
{
    // Only while typing on the tutorial: after the first tap the scene reloads with the keyboard open.
    if (!_currentLevel || _currentLevel->CurrentLevel != 0 ||
        PersistentLevelController::ESceneLoadType != ESceneLoadType::reload)
    {
        return;
    }
    LevelSystem* levels = LevelSystem::Instance();
    LevelController* level = levels != nullptr ? levels->CurrentLevelController() : nullptr;
    TextAreaHandler* row = level != nullptr ? level->GetComponent<TextAreaHandler>() : nullptr;
    if (row != nullptr)
    {
        _row = engine::Ref<TextAreaHandler>(*row);
        Show(true);
    }
}

void TutorialHint::Update()
{
    if (!_showing || !_row || !_line || !_hand)
    {
        return;
    }
    // Asked anew each frame, so emptying the row brings back the first step.
    const bool typed = _row->GetSpawnedLetterCount() > 0;
    _line->SetText(typed ? GoLine : TypeLine);
    _hand->SetText(typed ? _goHand : _keysHand);
    const engine::Ref<engine::RectTransform>& at = typed ? _atGo : _atKeys;
    // Null when the hand has no UI transform: the texts still change, but the hand stays put.
    auto* hand = dynamic_cast<engine::RectTransform*>(&_hand->GetTransform());
    if (at && hand != nullptr)
    {
        _clock += engine::Time::DeltaTime();
        // At 5 radians a second one bob takes about 1.26 s and reaches 10 pixels either way.
        const float bob = std::sin(_clock * BobPerSecond) * BobPixels;
        // Measured from the resting point, not from the hand's own position, so the offsets do not
        // add up.
        const engine::Vector2 rest = at->AnchoredPosition();
        // Down at the keys, sideways at the go key: the hand moves the way it points.
        hand->SetAnchoredPosition(typed ? engine::Vector2{rest.x + bob, rest.y}
                                        : engine::Vector2{rest.x, rest.y + bob});
    }
}

void TutorialHint::Thrown()
{
    Show(false);
}

void TutorialHint::Show(bool show)
{
    _showing = show;
    if (_line)
    {
        _line->SetEnabled(show);
    }
    if (_hand)
    {
        _hand->SetEnabled(show);
    }
}

} // namespace game
