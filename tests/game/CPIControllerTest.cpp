/*
 * Checks the component that types letters from a prepared list, calling its operations by name.
 * LoadScript puts the list and the row into the scene description, loads the scene as a restart
 * and keeps a reference to the component. The tests then compare two results: the events recorded
 * on the way and the state of the text row. A raised event does not imply a placed letter, so both
 * are checked.
 */
#include "game/typing/CPIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/Actions.h"
#include "game/typing/CursorHandler.h"
#include "game/typing/GamePanel.h"
#include "game/typing/KeyboardHandler.h"
#include "tests/game/GameFixture.h"

namespace game::test
{
namespace
{

/// A restarted game scene (keyboard open, cursor blinking) with a typing script.
class CPIControllerTest : public GameFixture
{
protected:
    // The script and the level have to be set before Load, because the scene is built from them.
    // The default row takes ten dots, as the fit cases below show.
    void LoadScript(std::vector<LetterData*> script, const LevelLayout& row = {})
    {
        _scene.ScriptLetters = std::move(script);
        AddLevels(1, row);
        Load(ESceneLoadType::reload);
        Run(1.0f);
        _script = engine::Ref<CPIController>(Find<CPIController>());
        ASSERT_TRUE(_script);
        ASSERT_NE(TextArea(), nullptr);
    }

    engine::Ref<CPIController> _script;
};

TEST_F(CPIControllerTest, EachPressTypesItsOwnEntry)
{
    std::vector<LetterData*> script;
    for (int n = 0; n < CPIController::PressSlots; ++n)
    {
        // Each letter is one dot wide, so 24 of them fill the 24 dots of the row exactly and none
        // is turned away.
        script.push_back(&MakeLetter('a' + n, 1));
    }
    LoadScript(script, {.Dots = CPIController::PressSlots, .Spacing = 0.2f});
    const engine::TypeInfo* type = engine::TypeRegistry::Find("CPIController");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->FindMethod("Press_24"), nullptr) << "24 press operations: 0 .. 23";

    // Pressed from last to first, so a controller that merely walked through its list in order
    // would fail at the first press.
    for (int n = CPIController::PressSlots - 1; n >= 0; --n)
    {
        Call(*_script, "Press_" + std::to_string(n));
        ASSERT_FALSE(_events.SpawnedLetters.empty());
        EXPECT_EQ(_events.SpawnedLetters.back(), script[static_cast<std::size_t>(n)]) << "Press_" << n;
    }
    EXPECT_EQ(TextArea()->GetSpawnedLetterCount(), CPIController::PressSlots);
}

struct PressCase
{
    const char* name;
    // Also the number of Press_0 calls, since that entry is one dot wide.
    int dotsTakenBefore;
    bool placed;
};

class PressFitTest : public CPIControllerTest, public ::testing::WithParamInterface<PressCase>
{
};

// The fourth entry is two dots wide. With 8 dots taken it ends at 10 and fits; with 9 taken it
// would need 11 and is not placed.
TEST_P(PressFitTest, PressThreeSpawnsTheFourthEntryWhenItFits)
{
    LetterData& one = MakeLetter('a', 1);
    LetterData& fourth = MakeLetter('d', 2);
    LoadScript({&one, &MakeLetter('b', 1), &MakeLetter('c', 1), &fourth});
    for (int i = 0; i < GetParam().dotsTakenBefore; ++i)
    {
        Call(*_script, "Press_0");
    }
    const int before = TextArea()->GetSpawnedLetterCount();

    Call(*_script, "Press_3");
    ASSERT_FALSE(_events.SpawnedLetters.empty());
    // Holds in the case without room too: the letter is announced either way, and the row decides
    // whether to place it.
    EXPECT_EQ(_events.SpawnedLetters.back(), &fourth);
    EXPECT_EQ(TextArea()->GetSpawnedLetterCount(), before + (GetParam().placed ? 1 : 0));
    EXPECT_EQ(TextArea()->CurrentSpaceIndex(), GetParam().dotsTakenBefore + (GetParam().placed ? 2 : 0));
}

INSTANTIATE_TEST_SUITE_P(Rows, PressFitTest,
                         ::testing::Values(PressCase{"EmptyRow", 0, true}, PressCase{"ExactFit", 8, true},
                                           PressCase{"NoRoom", 9, false}),
                         CaseName{});

TEST_F(CPIControllerTest, RemoveOnAnEmptyRowHasNoEffect)
{
    LoadScript({&MakeLetter('a', 2)});
    // Drops what loading recorded, so the list checked below holds only what the call raised.
    _events.Clear();
    Call(*_script, "Remove");
    EXPECT_EQ(_events.Names(), std::vector<std::string>{"RemoveLetter"});
    // The removal is announced even with nothing to remove, and the index stays at 0 instead of
    // going negative.
    EXPECT_EQ(TextArea()->CurrentSpaceIndex(), 0);

    Call(*_script, "Press_0");
    Call(*_script, "Remove");
    EXPECT_EQ(TextArea()->GetSpawnedLetterCount(), 0) << "takes a typed letter back";
}

TEST_F(CPIControllerTest, PressBeyondTheListIsReportedAndTypesNothing)
{
    // The press below is meant to log an error, so errors are allowed before anything runs.
    AllowLogErrors();
    LoadScript({&MakeLetter('a', 2)});
    _events.Clear();
    // The list has one entry, at index 0, so index 5 lies past its end.
    Call(*_script, "Press_5");
    EXPECT_TRUE(_events.Names().empty());
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "Press_5 has no letter"));
}

TEST_F(CPIControllerTest, PressWithoutSubscribersReadsNoEntry)
{
    _scene = {.LevelSystem = false, .Keyboard = false, .ScriptLetters = {&MakeLetter('a', 2)}};
    Load(ESceneLoadType::reload);
    // The scene has no keyboard or level system, and detaching the recorder leaves the spawn event
    // with no listener at all.
    _events.Detach();
    ASSERT_FALSE(Actions::SpawnLetter.HasSubscribers());
    Call(*Find<CPIController>(), "Press_5");
    // The same press past the end logs an error when someone listens, so silence here shows that
    // the entry was not looked up.
    EXPECT_FALSE(_log.Contains(engine::LogLevel::Error, "Press_5")) << "the list is not read";
}

// ---------------------------------------------------------------------------------------------
// Go from the script starts play exactly as the go key does.

struct GoCase
{
    const char* name;
    bool fromScript;
};

class GoTest : public CPIControllerTest, public ::testing::WithParamInterface<GoCase>
{
};

// Runs the same checks for both sources, so the script and the key must give the same single event
// and the same end state.
TEST_P(GoTest, StartsPlayWithNothingTyped)
{
    LoadScript({&MakeLetter('a', 2)});
    ASSERT_TRUE(Find<KeyboardHandler>()->IsOpen());
    ASSERT_TRUE(Find<CursorHandler>()->IsBlinking());
    // The switch has to start out false, or the check for true after the call would prove nothing.
    ASSERT_FALSE(Find<GamePanel>()->SwitchState()) << "after a restart the next tap would close the keyboard";
    _events.Clear();

    if (GetParam().fromScript)
    {
        Call(*_script, "Go");
    }
    else
    {
        Call(*Find<KeyboardHandler>(), "ActivateGame");
    }
    EXPECT_EQ(_events.Names(), std::vector<std::string>{"OnGameState"});
    EXPECT_FALSE(Find<KeyboardHandler>()->IsOpen());
    EXPECT_FALSE(Find<CursorHandler>()->IsBlinking());
    EXPECT_TRUE(Find<GamePanel>()->SwitchState()) << "the next tap returns to typing";
    // Once play starts, every dot of the row is inactive, including those no letter had covered.
    for (int d = 0; d < TextArea()->LetterAmount(); ++d)
    {
        EXPECT_FALSE(TextArea()->Dot(d)->GetGameObject().ActiveSelf()) << d;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, GoTest, ::testing::Values(GoCase{"Script", true}, GoCase{"GoKey", false}),
                         CaseName{});

} // namespace
} // namespace game::test
