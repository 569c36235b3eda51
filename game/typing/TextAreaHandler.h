#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"
#include "game/level/LetterData.h"
#include "game/level/LevelController.h"

#include <vector>

namespace game
{

class Letter;

/// The level's typing row: a row of dots on which typed letters are placed left to right,
/// each covering as many dots as its width. After every change it announces where the
/// typing cursor belongs.
class TextAreaHandler : public engine::Component
{
public:
    /// Builds the row of dots from the level's type position and places the cursor.
    void CreateDots();
    int GetSpawnedLetterCount() const { return static_cast<int>(_spawnedLetters.size()); }
    int CurrentSpaceIndex() const { return _currentSpaceIndex; }
    int LetterAmount() const { return _letterAmount; }

    /// Places a letter on the next free dots; nothing while the letters are in play.
    void SpawnLetter(LetterData* letterData);
    /// Raised with each letter placed on the row.
    engine::Event<LetterData*> OnLetterPlaced{"TextAreaHandler.OnLetterPlaced"};
    /// Raised with a letter that was not placed because too few free dots are left for it.
    engine::Event<LetterData*> OnRowFull{"TextAreaHandler.OnRowFull"};
    /// The transforms of the letters on the row, in the order they were typed.
    std::vector<engine::Transform*> LetterTransforms() const;
    /// Takes the last letter back; nothing while the letters are in play.
    void RemoveLastLetter();
    bool IsInPlay() const { return _isInPlay; }
    void RemoveAllLetters();
    void EnableAllDots() { EnableDisableDots(true, 0, _letterAmount); }
    void DisableAllDots() { EnableDisableDots(false, 0, _letterAmount); }
    void UpdateCursorPosition();
    void UpdateCursorPosition(engine::Vector3 position);

    void EnableDisableDots(bool isEnabled, int startIndex, int to);
    void ChangeDotsColor(int startIndex, int to);
    engine::Vector3 GetNextSpawnPosition(int letterSpace) const;

    engine::Transform* Dot(int index) const;

    static void Describe(engine::TypeBuilder<TextAreaHandler>& type)
    {
        type.Field("_dotTemplate", &TextAreaHandler::_dotTemplate)
            .Field("_dotParent", &TextAreaHandler::_dotParent)
            .Field("_letterAmount", &TextAreaHandler::_letterAmount)
            .Field("_letterSpacing", &TextAreaHandler::_letterSpacing)
            .Field("_dotStartColor", &TextAreaHandler::_dotStartColor)
            .Field("_dotInactiveColor", &TextAreaHandler::_dotInactiveColor);
    }

protected:
    void Awake() override;
    void Start() override { CreateDots(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Calls f(dot) for `to` dots from startIndex on, skipping indices outside the row.
    template <class F> void EachDot(int startIndex, int to, F&& f);
    /// Play started: the row is closed to keys until the game returns to typing.
    void StartPlay() { _isInPlay = true; }
    void ReturnToTyping() { _isInPlay = false; }

    engine::Ref<engine::Template> _dotTemplate;
    engine::Ref<engine::Transform> _dotParent;
    int _letterAmount = 10;
    float _letterSpacing = 0.6f;
    engine::Ref<LevelController> _lc;
    std::vector<engine::Ref<Letter>> _spawnedLetters;
    std::vector<engine::Ref<engine::Transform>> _letterDots;
    int _currentSpaceIndex = 0;
    float _centerOfDots = 0.0f;
    engine::Color _dotStartColor = engine::Color::White();
    engine::Color _dotInactiveColor = {1.0f, 1.0f, 1.0f, 0.3f};
    bool _isInPlay = false;
};

} // namespace game
