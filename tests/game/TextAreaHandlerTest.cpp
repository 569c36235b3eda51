/*
 * Checks the typing row: how letters take dots, where the cursor goes, and how the dots come back.
 * LoadRow loads a scene with one level and must come first, because the position helpers work from
 * the layout it stores. The tests then raise actions such as SpawnLetter and RemoveLetter and read
 * the result from TextArea(), from the letters in the scene and from the cursor moves recorded in
 * _events. Two suites run from tables, one for capacity and one for placement; the other tests
 * cover removal, the play state and clearing the level.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/Actions.h"
#include "game/level/LevelController.h"
#include "tests/game/GameFixture.h"

namespace game::test
{
namespace
{

// Where the cursor is sent, less half a spacing, when the row has no free dot left.
constexpr engine::Vector3 FarPoint{500.0f, 500.0f, 500.0f};

/// A game scene on one level whose typing row is given; loaded as a restart, so the level
/// stands still and the row is built in the first frame.
class TextAreaTest : public GameFixture
{
protected:
    void LoadRow(const LevelLayout& layout)
    {
        // Kept because DotPosition and CursorFor work out the expected places from this layout,
        // not from the objects under test.
        _row = layout;
        AddLevels(1, layout);
        Load(ESceneLoadType::reload);
        Frames(1);
        ASSERT_NE(TextArea(), nullptr);
    }

    /// Where dot i stands: the row starts at the level's typing point (the level is at the origin).
    engine::Vector3 DotPosition(int i) const
    {
        return {_row.TypePoint.x + _row.Spacing * static_cast<float>(i), _row.TypePoint.y, _row.TypePoint.z};
    }
    /// Where the cursor belongs when the next free dot is `index`.
    engine::Vector3 CursorFor(int index) const
    {
        // The cursor stands half a spacing before the dot. With 4 dots, a spacing of 0.5 and the
        // row starting at x = -1, index 0 gives -1.25. Index 4 is past the last dot, so the far
        // point is used and x is 499.75.
        engine::Vector3 p = index < _row.Dots ? DotPosition(index) : FarPoint;
        return {p.x - _row.Spacing * 0.5f, p.y, p.z};
    }
    engine::Vector3 LastCursor() const
    {
        // Before the first cursor move there is nothing to take from the end of the list, so a
        // fixed point is returned instead.
        return _events.CursorPositions.empty() ? engine::Vector3{-1, -1, -1} : _events.CursorPositions.back();
    }

    // The index must be that of an existing dot: Dot gives null past the end of the row.
    bool DotShown(int i) const { return TextArea()->Dot(i)->GetGameObject().ActiveSelf(); }
    engine::Color DotColor(int i) const
    {
        return TextArea()->Dot(i)->GetGameObject().GetComponent<engine::SpriteRenderer>()->GetColor();
    }
    std::vector<Letter*> TypedLetters() const { return FindAll<Letter>(); }
    // References to hold across a removal: they turn false once the letter is destroyed, where a
    // plain pointer would dangle.
    std::vector<engine::Ref<Letter>> TypedLetterRefs() const
    {
        std::vector<Letter*> letters = TypedLetters();
        return {letters.begin(), letters.end()};
    }

    LevelLayout _row;
};

::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected)
{
    // Compares by distance, so rounding in the sums does not fail a test, and prints both points
    // when they differ.
    if (engine::Vector3::Distance(actual, expected) < 1e-4f)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST_F(TextAreaTest, BuildsTheRowAtTheTypingPointAndPlacesTheCursor)
{
    LoadRow({.Dots = 4, .Spacing = 0.5f, .TypePoint = {-1.0f, 3.0f, 2.0f}});
    engine::Transform* dotParent = Levels()->CurrentLevelController()->GetTransform().Find("Dots");
    ASSERT_NE(dotParent, nullptr);
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_NE(TextArea()->Dot(i), nullptr);
        EXPECT_TRUE(Near(TextArea()->Dot(i)->Position(), DotPosition(i))) << "dot " << i;
        EXPECT_EQ(TextArea()->Dot(i)->Parent(), dotParent);
        EXPECT_TRUE(DotShown(i));
    }
    // The row has four dots, 0 to 3, so the first index past the end gives null.
    EXPECT_EQ(TextArea()->Dot(4), nullptr);
    // Building the row moves the cursor exactly once; the capacity cases count further moves from
    // there.
    EXPECT_EQ(_events.Count("SetCursorPosition"), 1);
    EXPECT_TRUE(Near(LastCursor(), CursorFor(0)));
}

// ---------------------------------------------------------------------------------------------
// Capacity: a letter that does not fit is ignored and leaves the cursor where it is.

struct CapacityCase
{
    const char* name;
    // Both lists run in step: accepted[i] says whether the letter of widths[i] fits after the ones
    // before it.
    std::vector<int> widths;
    std::vector<bool> accepted;
};

class CapacityTest : public TextAreaTest, public ::testing::WithParamInterface<CapacityCase>
{
};

TEST_P(CapacityTest, AcceptsWhatFitsAndIgnoresTheRest)
{
    LoadRow({.Dots = 10, .Spacing = 0.6f});
    const CapacityCase& c = GetParam();
    // The test keeps its own sum of the dots taken. For widths 4, 4, 3, 2 on ten dots it goes 4,
    // 8, stays at 8 because 3 more would need 11, and ends at 10, so a refused letter does not
    // block a narrower one.
    int used = 0;
    for (std::size_t i = 0; i < c.widths.size(); ++i)
    {
        SCOPED_TRACE("letter " + std::to_string(i) + " of width " + std::to_string(c.widths[i]));
        LetterData& letter = MakeLetter('a' + static_cast<int>(i), c.widths[i]);
        const int lettersBefore = TextArea()->GetSpawnedLetterCount();
        const int raisesBefore = _events.Count("SetCursorPosition");
        const engine::Vector3 cursorBefore = LastCursor();
        Actions::SpawnLetter.Raise(&letter);
        if (c.accepted[i])
        {
            used += c.widths[i];
            EXPECT_EQ(TextArea()->GetSpawnedLetterCount(), lettersBefore + 1);
            EXPECT_EQ(_events.Count("SetCursorPosition"), raisesBefore + 1);
            // When the row has just been filled, used equals the number of dots and CursorFor
            // gives the far point.
            EXPECT_TRUE(Near(LastCursor(), CursorFor(used)));
        }
        else
        {
            EXPECT_EQ(TextArea()->GetSpawnedLetterCount(), lettersBefore);
            EXPECT_EQ(_events.Count("SetCursorPosition"), raisesBefore) << "an ignored letter moves no cursor";
            EXPECT_TRUE(Near(LastCursor(), cursorBefore));
        }
        EXPECT_EQ(TextArea()->CurrentSpaceIndex(), used);
        // Counts the letters really in the scene, so a refused letter that still left an object
        // behind would be noticed.
        EXPECT_EQ(static_cast<int>(TypedLetters().size()), TextArea()->GetSpawnedLetterCount());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CapacityTest,
    ::testing::Values(CapacityCase{"FullRowIgnoresMore", {4, 4, 2, 1, 3}, {true, true, true, false, false}},
                      CapacityCase{"TooWideIgnored", {4, 4, 3}, {true, true, false}},
                      CapacityCase{"ExactFitAfterTooWide", {4, 4, 3, 2}, {true, true, false, true}},
                      CapacityCase{"WiderThanTheRow", {11, 10}, {false, true}}),
    CaseName{});

TEST_F(TextAreaTest, FullRowSendsTheCursorToTheFarPoint)
{
    LoadRow({.Dots = 10, .Spacing = 0.6f});
    // 4 + 4 + 2 takes all ten dots, so no dot is left for the cursor.
    for (int width : {4, 4, 2})
    {
        Actions::SpawnLetter.Raise(&MakeLetter('a' + width, width));
    }
    EXPECT_TRUE(Near(LastCursor(), {500.0f - 0.3f, 500.0f, 500.0f}));
}

// ---------------------------------------------------------------------------------------------
// Placement: each letter is centred over the dots it covers, at the row's height.

struct PlacementCase
{
    const char* name;
    LevelLayout row;
    std::vector<int> widths;
    // One expected place for each width, and below it the cursor's x after that letter was placed.
    std::vector<engine::Vector3> letterAt;
    std::vector<float> cursorX;
};

class PlacementTest : public TextAreaTest, public ::testing::WithParamInterface<PlacementCase>
{
};

TEST_P(PlacementTest, CentresLettersOverTheirDots)
{
    const PlacementCase& c = GetParam();
    // In the first row, a letter of width 2 covers the dots at 0 and 1 and is centred at 0.5; the
    // next, of width 3, covers 2 to 4 and is centred at 3. The cursor then stands half a spacing
    // before the next free dot: 2 - 0.5 = 1.5, then 5 - 0.5 = 4.5.
    LoadRow(c.row);
    int used = 0;
    for (std::size_t i = 0; i < c.widths.size(); ++i)
    {
        SCOPED_TRACE("letter " + std::to_string(i));
        Actions::SpawnLetter.Raise(&MakeLetter('a' + static_cast<int>(i), c.widths[i]));
        std::vector<Letter*> letters = TypedLetters();
        // Stops the test before back() is used if a letter is missing. The checks below also rely
        // on FindAll listing the newest letter last.
        ASSERT_EQ(letters.size(), i + 1);
        EXPECT_TRUE(Near(letters.back()->GetTransform().Position(), c.letterAt[i]));
        EXPECT_EQ(letters.back()->GetTransform().Parent(), nullptr) << "typed letters are root objects";
        EXPECT_NEAR(LastCursor().x, c.cursorX[i], 1e-4f);
        EXPECT_NEAR(LastCursor().y, c.row.TypePoint.y, 1e-4f);
        for (int d = used; d < used + c.widths[i]; ++d)
        {
            EXPECT_FALSE(DotShown(d)) << "covered dot " << d;
        }
        used += c.widths[i];
        // Needs a free dot after the last letter, so a case in the table must not fill its row.
        EXPECT_TRUE(DotShown(used)) << "first free dot";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PlacementTest,
                         ::testing::Values(PlacementCase{"UnitSpacingFromZero",
                                                         {.Dots = 10, .Spacing = 1.0f, .TypePoint = {0, 5, 0}},
                                                         {2, 3},
                                                         {{0.5f, 5.0f, 0.0f}, {3.0f, 5.0f, 0.0f}},
                                                         {1.5f, 4.5f}},
                                           PlacementCase{"HalfSpacingOffset",
                                                         {.Dots = 6, .Spacing = 0.5f, .TypePoint = {-2, 3, 1}},
                                                         {1, 2},
                                                         {{-2.0f, 3.0f, 1.0f}, {-1.25f, 3.0f, 1.0f}},
                                                         {-1.75f, -0.75f}}),
                         CaseName{});

// ---------------------------------------------------------------------------------------------
// Removing letters.

TEST_F(TextAreaTest, BackspaceOnAnEmptyRowDoesNothing)
{
    LoadRow({});
    // Forgets what loading the row raised, so that the list of names below starts with the
    // backspace.
    _events.Clear();
    Actions::RemoveLetter.Raise();
    EXPECT_EQ(_events.Names(), std::vector<std::string>{"RemoveLetter"}) << "no cursor move follows";
    EXPECT_EQ(TextArea()->CurrentSpaceIndex(), 0);
    EXPECT_TRUE(DotShown(0));
}

TEST_F(TextAreaTest, BackspaceGivesTheDotsBack)
{
    LoadRow({});
    Actions::SpawnLetter.Raise(&MakeLetter('a', 2));
    Actions::SpawnLetter.Raise(&MakeLetter('b', 3));
    // Taken before the backspace, so the letter can still be asked about while it is being
    // destroyed.
    engine::Ref<Letter> second(TypedLetters().back());

    Actions::RemoveLetter.Raise();
    EXPECT_TRUE(second->GetGameObject().IsDestroying());
    EXPECT_EQ(TextArea()->GetSpawnedLetterCount(), 1);
    EXPECT_EQ(TextArea()->CurrentSpaceIndex(), 2);
    // Letter b covered dots 2 to 4, and these come back; dot 1 belongs to letter a and stays
    // hidden.
    for (int d = 2; d < 5; ++d)
    {
        EXPECT_TRUE(DotShown(d)) << d;
        EXPECT_EQ(DotColor(d), DotStartColor) << d;
    }
    EXPECT_FALSE(DotShown(1));
    EXPECT_TRUE(Near(LastCursor(), CursorFor(2)));
    // Destruction is only marked by the backspace. The object goes during the next frame, and then
    // the reference turns false.
    Frames(1);
    EXPECT_FALSE(second);
}

TEST_F(TextAreaTest, SpaceDimsItsDotsAndBackspaceRestoresThem)
{
    LoadRow({});
    // 32 is the character code of a space. It takes dots and moves the cursor like a letter but
    // does not hide the dots.
    LetterData& space = MakeLetter(32, 2);
    Actions::SpawnLetter.Raise(&space);
    for (int d = 0; d < 2; ++d)
    {
        EXPECT_TRUE(DotShown(d)) << "a space leaves its dots visible";
        EXPECT_EQ(DotColor(d), DotInactiveColor) << d;
    }
    // Dots take DotStartColor when they are given back, not when the row is built, so this one is
    // still white.
    EXPECT_EQ(DotColor(2), engine::Color::White()) << "an untouched dot keeps the template's colour";
    EXPECT_TRUE(Near(LastCursor(), CursorFor(2)));

    Actions::RemoveLetter.Raise();
    for (int d = 0; d < 2; ++d)
    {
        EXPECT_TRUE(DotShown(d));
        EXPECT_EQ(DotColor(d), DotStartColor) << d;
    }
    EXPECT_TRUE(Near(LastCursor(), CursorFor(0)));
}

TEST_F(TextAreaTest, ReturnToTypingClearsTheRow)
{
    LoadRow({});
    Actions::SpawnLetter.Raise(&MakeLetter('a', 2));
    Actions::SpawnLetter.Raise(&MakeLetter(32, 3));
    Actions::OnGameState.Raise();
    // This includes the dots of the space, which typing leaves visible, and the free dots after
    // it.
    for (int d = 0; d < _row.Dots; ++d)
    {
        EXPECT_FALSE(DotShown(d)) << "play hides every dot: " << d;
    }
    std::vector<engine::Ref<Letter>> letters = TypedLetterRefs();
    // The space counts here too: it is a Letter object in the scene like the other one.
    ASSERT_EQ(letters.size(), 2u);

    Actions::OnTypeState.Raise();
    EXPECT_EQ(TextArea()->GetSpawnedLetterCount(), 0);
    EXPECT_EQ(TextArea()->CurrentSpaceIndex(), 0);
    for (auto& letter : letters)
    {
        EXPECT_TRUE(letter->GetGameObject().IsDestroying());
    }
    // The whole row is checked, not just the five dots that were taken: dots that were never
    // covered are shown again and recoloured as well.
    for (int d = 0; d < _row.Dots; ++d)
    {
        EXPECT_TRUE(DotShown(d)) << d;
        EXPECT_EQ(DotColor(d), DotStartColor) << d;
    }
    EXPECT_TRUE(Near(LastCursor(), CursorFor(0)));
}

TEST_F(TextAreaTest, KeysDoNothingWhileTheLettersAreInPlay)
{
    LoadRow({});
    LetterData& a = MakeLetter('a', 2);
    Actions::SpawnLetter.Raise(&a);
    Actions::OnGameState.Raise();
    // Taps during the keyboard's closing slide: neither a new letter nor a taken-back one.
    Actions::SpawnLetter.Raise(&a);
    Actions::RemoveLetter.Raise();
    // The one letter of width 2 is still there: a second would have made this 2 and the index 4,
    // and a backspace would have brought both to 0.
    EXPECT_EQ(TextArea()->GetSpawnedLetterCount(), 1);
    EXPECT_EQ(TextArea()->CurrentSpaceIndex(), 2);
    EXPECT_EQ(TypedLetters().size(), 1u);

    Actions::OnTypeState.Raise();
    Frames(1);
    Actions::SpawnLetter.Raise(&a);
    EXPECT_EQ(TextArea()->GetSpawnedLetterCount(), 1) << "typing again places letters";
    EXPECT_EQ(TextArea()->CurrentSpaceIndex(), 2);
}

TEST_F(TextAreaTest, ClearLevelDestroysTheLettersAndTheLevelSlidesAway)
{
    LoadRow({});
    Actions::SpawnLetter.Raise(&MakeLetter('a', 2));
    Actions::SpawnLetter.Raise(&MakeLetter('b', 1));
    std::vector<engine::Ref<Letter>> letters = TypedLetterRefs();
    // Held as a reference because the level is destroyed during this test, and the checks ask
    // whether it is still there.
    engine::Ref<LevelController> level(Levels()->CurrentLevelController());
    // The cursor has already moved for loading and for the two letters, so the check below
    // compares with this number instead of zero.
    const int cursorRaises = _events.Count("SetCursorPosition");

    level->ClearLevel.Raise();
    EXPECT_EQ(TextArea()->GetSpawnedLetterCount(), 0);
    for (auto& letter : letters)
    {
        EXPECT_TRUE(letter->GetGameObject().IsDestroying());
    }
    EXPECT_EQ(_events.Count("SetCursorPosition"), cursorRaises) << "the cursor is left alone";
    EXPECT_FALSE(DotShown(0)) << "the dots are left alone";

    float lowest = 0.0f;
    // Keeps the lowest height seen over the frames. The level may be gone by the time a frame is
    // sampled, so it is tested before its position is read.
    Run(1.2f, [&] { lowest = std::min(lowest, level ? level->GetTransform().Position().y : lowest); });
    ASSERT_TRUE(level) << "the slide takes 1.25 s";
    EXPECT_LT(lowest, -45.0f);
    // 1.2 s and 0.1 s together pass the 1.25 s of the slide, so the level is seen just before its
    // end and just after.
    Run(0.1f);
    EXPECT_FALSE(level) << "destroyed when the slide ends";
    for (auto& letter : letters)
    {
        EXPECT_FALSE(letter);
    }
}

} // namespace
} // namespace game::test
