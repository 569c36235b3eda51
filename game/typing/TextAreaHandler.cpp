/*
 * Runs the typing row: it lays out the dots, places letters on them and takes letters back. The
 * shared state is the current space index, the first dot not yet covered; spawning moves it
 * forward by a letter's width, and removal moves it back. Positions, dot visibility and the cursor
 * are all worked out from that index, so each change updates it before announcing the cursor. Key
 * and game-state events drive the work, and an in-play flag makes single-letter placing and
 * removal do nothing between the start of play and the return to typing.
 */
#include "game/typing/TextAreaHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/Actions.h"
#include "game/typing/Letter.h"

namespace game
{
namespace
{
constexpr int SpaceKey = 32;
// Where the cursor goes when the row is full: a point far outside the view.
constexpr engine::Vector3 FarPoint{500.0f, 500.0f, 500.0f};
// The argument-less form of the overloaded UpdateCursorPosition, as an event handler.
constexpr void (TextAreaHandler::*CursorToNextDot)() = &TextAreaHandler::UpdateCursorPosition;
} // namespace

void TextAreaHandler::Awake()
{
    _lc = GetComponent<LevelController>();
    // Half a gap, 0.3 at the default spacing of 0.6. It is set here because CreateDots, called
    // from Start, already places the cursor with it.
    _centerOfDots = _letterSpacing * 0.5f;
}

void TextAreaHandler::OnEnable()
{
    Actions::SpawnLetter.Subscribe(this, &TextAreaHandler::SpawnLetter);
    Actions::RemoveLetter.Subscribe(this, &TextAreaHandler::RemoveLastLetter);
    Actions::OnGameState.Subscribe(this, &TextAreaHandler::DisableAllDots);
    Actions::OnGameState.Subscribe(this, &TextAreaHandler::StartPlay);
    Actions::OnTypeState.Subscribe(this, &TextAreaHandler::ReturnToTyping);
    Actions::OnTypeState.Subscribe(this, &TextAreaHandler::RemoveAllLetters);
    Actions::OnTypeState.Subscribe(this, &TextAreaHandler::EnableAllDots);
    // Reads the current space index, which RemoveAllLetters sets back to 0, so it is subscribed
    // after that handler to put the cursor on the first dot.
    Actions::OnTypeState.Subscribe(this, CursorToNextDot);
    if (_lc)
    {
        _lc->ClearLevel.Subscribe(this, &TextAreaHandler::RemoveAllLetters);
    }
}

void TextAreaHandler::OnDisable()
{
    Actions::SpawnLetter.Unsubscribe(this, &TextAreaHandler::SpawnLetter);
    Actions::RemoveLetter.Unsubscribe(this, &TextAreaHandler::RemoveLastLetter);
    Actions::OnGameState.Unsubscribe(this, &TextAreaHandler::DisableAllDots);
    Actions::OnGameState.Unsubscribe(this, &TextAreaHandler::StartPlay);
    Actions::OnTypeState.Unsubscribe(this, &TextAreaHandler::ReturnToTyping);
    Actions::OnTypeState.Unsubscribe(this, &TextAreaHandler::RemoveAllLetters);
    Actions::OnTypeState.Unsubscribe(this, &TextAreaHandler::EnableAllDots);
    Actions::OnTypeState.Unsubscribe(this, CursorToNextDot);
    if (_lc)
    {
        _lc->ClearLevel.Unsubscribe(this, &TextAreaHandler::RemoveAllLetters);
    }
}

void TextAreaHandler::CreateDots()
{
    _letterDots.clear();
    // The level's controller sits beside the text area, on the level's root.
    engine::Vector3 origin = _lc ? _lc->GetTypePosition() : GetTransform().Position();
    // Without a dot template the loop never runs, the row stays empty and the cursor goes to
    // FarPoint.
    for (int i = 0; _dotTemplate && i < _letterAmount; ++i)
    {
        engine::GameObject& dot = engine::Instantiate(*_dotTemplate);
        dot.GetTransform().SetPosition({origin.x + _letterSpacing * static_cast<float>(i), origin.y, origin.z});
        if (_dotParent)
        {
            dot.GetTransform().SetParent(_dotParent.Get(), true);
        }
        _letterDots.emplace_back(dot.GetTransform());
    }
    UpdateCursorPosition();
}

// Gives null for an index outside the row. Callers count on this: on a full row of 10 the current
// index is 10, which has no dot.
engine::Transform* TextAreaHandler::Dot(int index) const
{
    return index >= 0 && index < static_cast<int>(_letterDots.size())
               ? _letterDots[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

void TextAreaHandler::SpawnLetter(LetterData* letterData)
{
    // A key tapped during the keyboard's closing slide would leave a letter hanging unsimulated
    // on the row for the whole throw.
    if (_isInPlay || letterData == nullptr || !letterData->LetterTemplate)
    {
        return;
    }
    int width = letterData->LetterSpace;
    // A letter may end exactly on the last dot: with 10 dots and index 8, width 2 fits (10 > 10 is
    // false), while width 3 is turned away.
    if (_currentSpaceIndex + width > _letterAmount)
    {
        OnRowFull.Raise(letterData);
        return;
    }
    engine::GameObject& shape = engine::Instantiate(*letterData->LetterTemplate);
    _spawnedLetters.emplace_back(shape.GetComponent<Letter>());
    // Must come before the index moves on, since the position is computed from the dots starting
    // at the current index.
    shape.GetTransform().SetPosition(GetNextSpawnPosition(width));
    // A space leaves its dots visible but recoloured, so the player can see it was typed; other
    // letters hide the dots they cover.
    if (letterData->Key == SpaceKey)
    {
        ChangeDotsColor(_currentSpaceIndex, width);
    }
    else
    {
        EnableDisableDots(false, _currentSpaceIndex, width);
    }
    _currentSpaceIndex += width;
    UpdateCursorPosition();
    // Raised last, so listeners already see the new index and letter list.
    OnLetterPlaced.Raise(letterData);
}

// Skips empty references, so the result can be shorter than GetSpawnedLetterCount.
std::vector<engine::Transform*> TextAreaHandler::LetterTransforms() const
{
    std::vector<engine::Transform*> out;
    for (const engine::Ref<Letter>& letter : _spawnedLetters)
    {
        if (letter)
        {
            out.push_back(&letter->GetTransform());
        }
    }
    return out;
}

void TextAreaHandler::RemoveLastLetter()
{
    if (_isInPlay || _spawnedLetters.empty())
    {
        return;
    }
    engine::Ref<Letter> last = _spawnedLetters.back();
    _spawnedLetters.pop_back();
    if (!last)
    {
        return;
    }
    // The width comes from the shape's own LetterData, so it has to match the width of the key
    // that spawned it, or the index drifts away from the letters.
    int width = last->LetterData ? last->LetterData->LetterSpace : 0;
    engine::GameObject::Destroy(last->GetGameObject());
    // Stepping back first makes the index the start of the freed dots: from 5 with width 2 it
    // becomes 3, and dots 3 and 4 are shown again.
    _currentSpaceIndex -= width;
    EnableDisableDots(true, _currentSpaceIndex, width);
    UpdateCursorPosition();
}

// Leaves dots and cursor untouched; on the return to typing, separate handlers restore them.
void TextAreaHandler::RemoveAllLetters()
{
    if (_spawnedLetters.empty())
    {
        return;
    }
    for (auto& letter : _spawnedLetters)
    {
        if (letter)
        {
            engine::GameObject::Destroy(letter->GetGameObject());
        }
    }
    _currentSpaceIndex = 0;
    _spawnedLetters.clear();
}

template <class F> void TextAreaHandler::EachDot(int startIndex, int to, F&& f)
{
    for (int i = startIndex; i < startIndex + to; ++i)
    {
        if (engine::Transform* dot = Dot(i))
        {
            f(*dot);
        }
    }
}

// The start colour is restored whether dots are shown or hidden, which also undoes the tint a
// space left on them.
void TextAreaHandler::EnableDisableDots(bool isEnabled, int startIndex, int to)
{
    EachDot(startIndex, to,
            [this, isEnabled](engine::Transform& dot)
            {
                dot.GetGameObject().SetActive(isEnabled);
                if (auto* sprite = dot.GetGameObject().GetComponent<engine::SpriteRenderer>())
                {
                    sprite->SetColor(_dotStartColor);
                }
            });
}

void TextAreaHandler::ChangeDotsColor(int startIndex, int to)
{
    EachDot(startIndex, to,
            [this](engine::Transform& dot)
            {
                if (auto* sprite = dot.GetGameObject().GetComponent<engine::SpriteRenderer>())
                {
                    sprite->SetColor(_dotInactiveColor);
                }
            });
}

// Averages the positions of the dots to be covered, centring the letter over them: width 2 at
// index 3 with spacing 0.6 averages offsets 1.8 and 2.4 to 2.1. The height is taken from the first
// dot.
engine::Vector3 TextAreaHandler::GetNextSpawnPosition(int letterSpace) const
{
    engine::Vector3 sum;
    int count = 0;
    for (int i = _currentSpaceIndex; i < _currentSpaceIndex + letterSpace; ++i)
    {
        if (engine::Transform* dot = Dot(i))
        {
            sum += dot->Position();
            ++count;
        }
    }
    engine::Transform* first = Dot(0);
    float y = first != nullptr ? first->Position().y : GetTransform().Position().y;
    // No dot was found, so this avoids dividing by zero.
    if (count == 0)
    {
        return {sum.x, y, sum.z};
    }
    return {sum.x / static_cast<float>(count), y, sum.z / static_cast<float>(count)};
}

void TextAreaHandler::UpdateCursorPosition()
{
    engine::Transform* dot = Dot(_currentSpaceIndex);
    UpdateCursorPosition(dot != nullptr ? dot->Position() : FarPoint);
}

void TextAreaHandler::UpdateCursorPosition(engine::Vector3 position)
{
    // Shifts the cursor half a gap left, so it stands before the next free dot: a dot at x 1.2
    // puts it at 0.9.
    Actions::SetCursorPosition.Raise({position.x - _centerOfDots, position.y, position.z});
}

} // namespace game
