/*
 * Checks the ways a letter or a special key gets into play: key codes looked up in the shared
 * alphabet, taps on on-screen keys and the space and backspace actions. It also checks which
 * physics bodies of a placed letter start to fall when play begins. Each test sets up letters and
 * scene options first, then loads the scene, clears the recorded events and triggers one action.
 * The results are read from the event record, the alphabet or the scene objects. The alphabet is
 * static, so a handler that wakes later changes what the earlier ones find.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/Actions.h"
#include "game/level/AlphabetData.h"
#include "game/typing/CustomKeyAction.h"
#include "game/typing/KeyboardKey.h"
#include "game/typing/LetterSpawnHandler.h"
#include "tests/game/GameFixture.h"

namespace game::test
{
namespace
{

class LetterInputTest : public GameFixture
{
protected:
    /// A LetterSpawnHandler made during play, with its list set before it wakes.
    LetterSpawnHandler& AddSpawner(const std::vector<LetterData*>& letters)
    {
        engine::GameObject& object = engine::GameObject::Create("MoreLetters");
        object.SetActive(false);
        auto& handler = object.AddComponent<LetterSpawnHandler>();
        _fields.SetRefs(handler, "_lettersData", {letters.begin(), letters.end()});
        // The handler wakes inside this call, so the alphabet has already been refilled when the
        // reference is returned.
        object.SetActive(true);
        return handler;
    }
};

// ---------------------------------------------------------------------------------------------
// Key codes through the alphabet.

struct KeyCodeCase
{
    const char* name;
    int code;
    // Key codes in these tests are not negative, so -1 cannot be mistaken for a real key.
    int expectKey; // the Key of the letter raised, or -1 for none
};

class KeyCodeTest : public LetterInputTest, public ::testing::WithParamInterface<KeyCodeCase>
{
};

TEST_P(KeyCodeTest, RaisesTheLetterOfAKnownCodeOnly)
{
    MakeLetter('a', 1);
    MakeLetter(32, 2);
    // Leaves the level system out of the scene, so this test needs no levels.
    _scene.LevelSystem = false;
    Load(ESceneLoadType::reload);
    // Makes sure the unknown codes are looked up in a filled alphabet; with an empty one they
    // would find nothing for the wrong reason.
    ASSERT_EQ(AlphabetData::Alphabet.size(), 2u);
    // Loading may raise events of its own, and the check for an unknown code compares the complete
    // list of names.
    _events.Clear();

    Actions::OnKeyPressed.Raise(GetParam().code);
    if (GetParam().expectKey < 0)
    {
        // The raised key press is itself recorded, so a code without a letter leaves exactly one
        // name in the list.
        EXPECT_EQ(_events.Names(), std::vector<std::string>{"OnKeyPressed"}) << "nothing else is raised";
    }
    else
    {
        ASSERT_EQ(_events.SpawnedLetters.size(), 1u);
        EXPECT_EQ(_events.SpawnedLetters[0]->Key, GetParam().expectKey);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, KeyCodeTest,
                         ::testing::Values(KeyCodeCase{"Letter", 'a', 'a'}, KeyCodeCase{"Space", 32, 32},
                                           KeyCodeCase{"UnknownLetter", 'x', -1}, KeyCodeCase{"Zero", 0, -1}),
                         CaseName{});

TEST_F(LetterInputTest, SecondHandlerRefillsTheAlphabet)
{
    MakeLetter('a', 1);
    MakeLetter('b', 1);
    _scene.LevelSystem = false;
    Load(ESceneLoadType::reload);
    ASSERT_EQ(AlphabetData::Alphabet.count('a'), 1u);

    LetterData& c = MakeLetter('c', 2);
    AddSpawner({&c});
    // Comparing the whole map shows that the new handler replaced the entries for 'a' and 'b'
    // instead of adding 'c' to them.
    EXPECT_EQ(AlphabetData::Alphabet, (std::map<int, engine::Ref<LetterData>>{{'c', &c}}));

    _events.Clear();
    Actions::OnKeyPressed.Raise('a');
    EXPECT_TRUE(_events.SpawnedLetters.empty()) << "the first list is gone";
    Actions::OnKeyPressed.Raise('c');
    // Both handlers listen and read the one shared alphabet.
    EXPECT_EQ(_events.SpawnedLetters, (std::vector<LetterData*>{&c, &c}));
}

TEST_F(LetterInputTest, RepeatedKeyCodeKeepsTheFirstAndIsReported)
{
    // The repeated code is logged as an error, which this test expects.
    AllowLogErrors();
    LetterData& first = MakeLetter('q', 1);
    LetterData& second = MakeLetter('q', 3);
    _scene.LevelSystem = false;
    // The list is given explicitly to fix its order, since the entry that comes first is the one
    // that must be kept.
    _scene.SpawnerLetters = {&first, &second};
    Load(ESceneLoadType::reload);
    EXPECT_EQ(AlphabetData::Alphabet, (std::map<int, engine::Ref<LetterData>>{{'q', &first}}));
    // 113 is the character code of 'q'.
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "key code 113 is listed twice"));
}

// ---------------------------------------------------------------------------------------------
// On-screen keys.

struct KeyFaceCase
{
    const char* name;
    int width;
    const char* dots;
};

class KeyboardKeyTest : public LetterInputTest, public ::testing::WithParamInterface<KeyFaceCase>
{
protected:
    /// A key of the on-screen keyboard: a button with its picture, dot row and caption below it.
    engine::Template& MakeKeyTemplate(LetterData& letter)
    {
        engine::Template& key = MakeTemplate("Key");
        engine::Scene& store = key.Store();
        // Every object takes ownership of its own rect transform, so the lambda makes a new one
        // for each call.
        auto rect = [] { return std::make_unique<engine::RectTransform>(); };
        engine::GameObject& root = store.CreateGameObject("Key", nullptr, rect());
        root.AddComponent<engine::Image>();
        root.AddComponent<engine::Button>();
        auto& picture = store.CreateGameObject("Picture", &root.GetTransform(), rect()).AddComponent<engine::Image>();
        auto& dots = store.CreateGameObject("Dots", &root.GetTransform(), rect()).AddComponent<engine::Text>();
        auto& caption = store.CreateGameObject("Caption", &root.GetTransform(), rect()).AddComponent<engine::Text>();
        // The caption is filled in here and must come through the key's start unchanged, unlike
        // the dots and the picture, which are taken from the letter.
        caption.SetText("Q");
        auto& handler = root.AddComponent<KeyboardKey>();
        // These references are set on the template, before any copy exists. A copy must end up
        // pointing at its own children, because the test reads the dots and the picture from the
        // copy.
        _fields.SetRef(handler, "_letterData", &letter);
        _fields.SetRef(handler, "_textImage", &picture);
        _fields.SetRef(handler, "_dotText", &dots);
        _fields.SetRef(handler, "_keyText", &caption);
        return key;
    }
};

TEST_P(KeyboardKeyTest, ShowsTheLetterAndRaisesItWhenTapped)
{
    LetterData& letter = MakeLetter('q', GetParam().width);
    engine::Template& keyTemplate = MakeKeyTemplate(letter);
    _scene.LevelSystem = false;
    Load(ESceneLoadType::reload);

    engine::GameObject& key = engine::Instantiate(keyTemplate);
    engine::Transform& t = key.GetTransform();
    // The row holds one dot per unit of width, so a width of 4 gives four dots.
    EXPECT_EQ(t.Find("Dots")->GetGameObject().GetComponent<engine::Text>()->GetText(), GetParam().dots);
    EXPECT_EQ(t.Find("Picture")->GetGameObject().GetComponent<engine::Image>()->Sprite(), letter.LetterSprite());
    EXPECT_EQ(t.Find("Caption")->GetGameObject().GetComponent<engine::Text>()->GetText(), "Q");

    _events.Clear();
    key.GetComponent<engine::Button>()->Press();
    // Comparing the whole list proves that one tap raises this letter once and no other.
    EXPECT_EQ(_events.SpawnedLetters, std::vector<LetterData*>{&letter});
}

// Zero and negative widths are included because both must give an empty row rather than fail.
INSTANTIATE_TEST_SUITE_P(Widths, KeyboardKeyTest,
                         ::testing::Values(KeyFaceCase{"One", 1, "."}, KeyFaceCase{"Two", 2, ".."},
                                           KeyFaceCase{"Four", 4, "...."}, KeyFaceCase{"Zero", 0, ""},
                                           KeyFaceCase{"Negative", -1, ""}),
                         CaseName{});

// ---------------------------------------------------------------------------------------------
// Letter bodies when play starts.

struct BodyCase
{
    const char* name;
    LetterShape shape;
    bool falls;
};

class LetterBodyTest : public LetterInputTest, public ::testing::WithParamInterface<BodyCase>
{
};

TEST_P(LetterBodyTest, PlaySwitchesOnTheBodiesOfALetterWithARootBody)
{
    LetterData& data = MakeLetter('a', 2, GetParam().shape);
    AddLevels(1);
    Load(ESceneLoadType::reload);
    Frames(1);
    Actions::SpawnLetter.Raise(&data);
    Letter* letter = Find<Letter>();
    ASSERT_NE(letter, nullptr);
    std::vector<engine::Rigidbody2D*> bodies = letter->GetGameObject().GetComponentsInChildren<engine::Rigidbody2D>();
    // The flag for the root body adds 1 when set, so RootAndPieces expects 2 + 1 = 3 bodies. The
    // count is asserted first because the loop below would pass without checking anything on an
    // empty list.
    ASSERT_EQ(bodies.size(), static_cast<std::size_t>(GetParam().shape.ChildBodies + GetParam().shape.RootBody));
    const engine::Vector3 placed = letter->GetTransform().Position();
    Run(0.3f);
    // Exact equality is intended: even a tiny drop would mean that a body was already being
    // simulated.
    EXPECT_EQ(letter->GetTransform().Position(), placed) << "held in place while typing";

    // The bodies are inspected right after this call with no frame in between, so they have to be
    // switched on within the event itself.
    Actions::OnGameState.Raise();
    for (engine::Rigidbody2D* body : bodies)
    {
        // The expectation is the same for every body of a letter: child bodies are switched on
        // together with a root body, and stay off when there is none.
        EXPECT_EQ(body->Simulated(), GetParam().falls) << body->GetGameObject().Name();
    }
    Run(0.5f);
    // Comparing the outcome with the flag tests both directions: a falling letter must drop by
    // more than half a unit in this time, and the other must not.
    EXPECT_EQ(letter->GetTransform().Position().y < placed.y - 0.5f, GetParam().falls);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LetterBodyTest,
                         ::testing::Values(BodyCase{"RootOnly", {.RootBody = true, .ChildBodies = 0}, true},
                                           BodyCase{"RootAndPieces", {.RootBody = true, .ChildBodies = 2}, true},
                                           BodyCase{"PiecesWithoutRoot", {.RootBody = false, .ChildBodies = 2}, false}),
                         CaseName{});

// ---------------------------------------------------------------------------------------------
// Special keys.

TEST_F(LetterInputTest, SpecialKeysRaiseTheirEvents)
{
    LetterData& letter = MakeLetter('a', 2);
    AddLevels(1);
    Load(ESceneLoadType::reload);
    Frames(1);
    auto& keys = engine::GameObject::Create("SpecialKeys").AddComponent<CustomKeyAction>();
    _events.Clear();

    Call(keys, "LeaveSpace");
    // The whole list is compared, so a letter raised by the space key would make this fail.
    EXPECT_EQ(_events.Names(), std::vector<std::string>{"OnSpaceBarPressed"}) << "a space key press places nothing";
    EXPECT_EQ(TextArea()->CurrentSpaceIndex(), 0);

    Actions::SpawnLetter.Raise(&letter);
    Call(keys, "BackspaceAction");
    EXPECT_EQ(_events.Count("RemoveLetter"), 1);
    // The letter has to be gone when the action returns, without waiting for a frame.
    EXPECT_EQ(TextArea()->GetSpawnedLetterCount(), 0);
}

} // namespace
} // namespace game::test
