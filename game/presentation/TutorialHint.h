#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/CurrentLevelData.h"
#include "game/typing/TextAreaHandler.h"

namespace game
{

/// The tutorial's first steps on level index 0, while the keyboard is open: a pointing hand and
/// one short line, first "Type a word" with the hand at the letter keys, then, once a letter is
/// on the row, "Press GO" with the hand at the go key (which pulses on its own); back to the
/// first step when the row is empty again. The go key ends it. Authored hidden.
class TutorialHint : public engine::Component
{
public:
    static constexpr const char* TypeLine = "Type a word";
    static constexpr const char* GoLine = "Press GO";
    static constexpr float BobPixels = 10.0f;
    static constexpr float BobPerSecond = 5.0f; // radians

    bool IsShowing() const { return _showing; }

    static void Describe(engine::TypeBuilder<TutorialHint>& type)
    {
        type.Field("_currentLevel", &TutorialHint::_currentLevel)
            .Field("_line", &TutorialHint::_line)
            .Field("_hand", &TutorialHint::_hand)
            .Field("_atKeys", &TutorialHint::_atKeys)
            .Field("_atGo", &TutorialHint::_atGo)
            .Field("_keysHand", &TutorialHint::_keysHand)
            .Field("_goHand", &TutorialHint::_goHand);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void Thrown();
    void Show(bool show);

    engine::Ref<CurrentLevelData> _currentLevel;
    engine::Ref<engine::Text> _line;
    engine::Ref<engine::Text> _hand;
    /// Where the hand rests for each step (UI points under the same parent as the hand).
    engine::Ref<engine::RectTransform> _atKeys;
    engine::Ref<engine::RectTransform> _atGo;
    /// The hand's glyph for each step: pointing down at the keys, right at the go key.
    std::string _keysHand = "\u261F";
    std::string _goHand = "\u261E";
    engine::Ref<TextAreaHandler> _row;
    bool _showing = false;
    float _clock = 0.0f;
};

} // namespace game
