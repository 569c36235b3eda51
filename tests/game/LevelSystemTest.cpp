/*
 * Checks how the level system picks, spawns and leaves a level, from the saved index to the scene
 * reload. Knocking out the last target starts a timed sequence: the load kind changes, the old
 * level is cleared and slides away, the new index is saved, and the scene is loaded again. The
 * saved index and the static load kind carry the result across the reload, while the objects of
 * the old scene are destroyed. Tests therefore prepare levels, options and the saved index before
 * Load, and fetch the level system afresh afterwards. Further cases cover the target list, the
 * bounds of the index and the moment a new level has settled.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/level/Actions.h"
#include "game/level/TestUI.h"
#include "tests/game/GameFixture.h"

#include <cmath>

namespace game::test
{
namespace
{

// A routine resumes in the first frame at or after its wait's end and each wait starts there,
// so every wait of a chain may end up to one frame late.
constexpr float ChainTolerance = 3.5f * FrameTime;

ESceneLoadType LoadKind()
{
    // This value is static, so it can be read with no scene object at hand and keeps its value
    // across a reload.
    return PersistentLevelController::ESceneLoadType;
}

float LevelY(const LevelSystem& levels)
{
    // The controller is used without a null check, so a level must have been spawned before this
    // is called.
    return levels.CurrentLevelController()->GetTransform().Position().y;
}

// ---------------------------------------------------------------------------------------------
// The level change, from the knock-out of the last target to the reload on the next level.

struct TimelineCase
{
    const char* name;
    float nextSceneDelay;
};

class LevelChangeTimelineTest : public GameFixture, public ::testing::WithParamInterface<TimelineCase>
{
};

TEST_P(LevelChangeTimelineTest, RunsEachStepAtItsTime)
{
    const float d = GetParam().nextSceneDelay;
    _scene.NextSceneDelay = d;
    AddLevels(2, {.Ragdolls = 1});
    LetterData& letter = MakeLetter('a', 2);
    Load(ESceneLoadType::reload);
    Run(1.5f);
    // The level system is dereferenced below, so the test has to stop here if the scene has none.
    ASSERT_NE(Levels(), nullptr);
    Actions::SpawnLetter.Raise(&letter);
    ASSERT_EQ(TextArea()->GetSpawnedLetterCount(), 1);
    auto* ragdoll = Find<RagdollObjective>();
    ASSERT_NE(ragdoll, nullptr);
    // This event belongs to the spawned level and not to the static Actions, so it can be watched
    // only after loading. The reload brings a new level whose own event is not watched.
    _events.Watch(Levels()->CurrentLevelController()->ClearLevel, "ClearLevel");
    // Drops what the first load recorded, so that SceneLoaded counts only the reload.
    _events.Clear();

    // Taken just before the knock-out, so every step below is measured from the same moment.
    const float t0 = engine::Time::GameTime();
    KnockOut(*ragdoll);
    EXPECT_EQ(_events.Names(), std::vector<std::string>{"OnLevelChanging"}) << "raised within the knock-out call";
    EXPECT_TRUE(Levels()->IsLevelChanging());

    // States without an event of their own are sampled after every frame.
    engine::Ref<LevelSystem> oldLevels(Levels());
    engine::Ref<LevelController> oldLevel(Levels()->CurrentLevelController());
    engine::Ref<TextAreaHandler> oldTextArea(TextArea());
    auto sampleOnce = [this](const char* name, bool now)
    {
        // Most sampled states stay true for many frames, so only the first sighting is recorded;
        // otherwise the count of 1 checked below would fail.
        if (now && _events.Count(name) == 0)
        {
            _events.Add(name);
        }
    };
    Run(d + 3.3f + 0.1f,
        [&]
        {
            sampleOnce("LoadKind=transition", LoadKind() == ESceneLoadType::transition);
            sampleOnce("Saved=1", SavedLevel() == 1);
            // The old text area is gone after the reload. Reading the new scene's text area
            // instead would mix its empty state into the result.
            if (oldTextArea)
            {
                sampleOnce("LettersCleared", oldTextArea->GetSpawnedLetterCount() == 0);
            }
            if (oldLevel)
            {
                // The small threshold requires actual movement downwards and ignores rounding
                // around the resting height of 0.
                sampleOnce("SlidingAway", oldLevel->GetTransform().Position().y < -0.01f);
            }
        });

    struct Step
    {
        const char* name;
        float at;
    };
    // The offsets count from the knock-out. With a delay of 0.5 s the load kind changes at 0.5 s,
    // the level is cleared at 1.5 s and the scene is loaded again at 3.8 s.
    const std::vector<Step> timeline = {
        {"OnLevelChanging", 0.0f}, {"LoadKind=transition", d}, {"ClearLevel", d + 1.0f}, {"LettersCleared", d + 1.0f},
        {"SlidingAway", d + 1.0f}, {"Saved=1", d + 1.0f},      {"OnLevelEnd", d + 1.0f}, {"SceneLoaded", d + 3.3f},
    };
    for (const Step& step : timeline)
    {
        // The count is checked along with the time because FirstTime alone would not reveal a step
        // that ran twice.
        EXPECT_EQ(_events.Count(step.name), 1) << step.name;
        EXPECT_NEAR(_events.FirstTime(step.name) - t0, step.at, ChainTolerance) << step.name;
    }
    // The order is compared only for real events; sampled states become visible at the end of a
    // frame and so cannot be ordered within it.
    EXPECT_EQ(_events.Names({"OnLevelChanging", "ClearLevel", "OnLevelEnd", "SceneLoaded"}),
              (std::vector<std::string>{"OnLevelChanging", "ClearLevel", "OnLevelEnd", "SceneLoaded"}));

    EXPECT_FALSE(oldLevels) << "the reload replaced the level system";
    ASSERT_NE(Levels(), nullptr);
    EXPECT_EQ(CurrentLevelName(), "Level1");
    EXPECT_EQ(_currentLevel.CurrentLevel, 1);
    EXPECT_EQ(LoadKind(), ESceneLoadType::transition) << "the next level slides in";
    // A level that slides in starts at a height of 30, so shortly after the reload it must still
    // be well above its resting place.
    EXPECT_GT(LevelY(*Levels()), 1.0f) << "the next level is dropping in";
}

// The zero delay makes sure that the sequence keeps its later steps apart even when the first wait
// is empty.
INSTANTIATE_TEST_SUITE_P(Delays, LevelChangeTimelineTest,
                         ::testing::Values(TimelineCase{"HalfSecond", 0.5f}, TimelineCase{"TwoSeconds", 2.0f},
                                           TimelineCase{"None", 0.0f}),
                         CaseName{});

// ---------------------------------------------------------------------------------------------
// The target list.

class LevelSystemTest : public GameFixture
{
protected:
    /// A ragdoll that never woke, so it never registered with the level system.
    RagdollObjective& StrayRagdoll()
    {
        engine::GameObject& stray = engine::GameObject::Create("Stray");
        // Switched off before the component is added, so the ragdoll does not wake and register
        // itself.
        stray.SetActive(false);
        return stray.AddComponent<RagdollObjective>();
    }
};

TEST_F(LevelSystemTest, DuringTheChangeFurtherRemovesAndAssignsStartNothing)
{
    AddLevels(2, {.Ragdolls = 2});
    Load(ESceneLoadType::reload);
    Frames(1);
    std::vector<RagdollObjective*> ragdolls = FindAll<RagdollObjective>();
    ASSERT_EQ(ragdolls.size(), 2u);
    ASSERT_EQ(Levels()->ObjectiveCount(), 2);

    KnockOut(*ragdolls[0]);
    EXPECT_EQ(_events.Count("OnLevelChanging"), 0) << "one target still stands";
    KnockOut(*ragdolls[1]);
    EXPECT_EQ(_events.Count("OnLevelChanging"), 1);

    Run(0.2f);
    // Three kinds of late call are tried while the list is empty: removing a target that is
    // already out, removing one that was never listed, and registering a target again. Removing
    // from an empty list would otherwise start a change.
    Levels()->RemoveObjective(*ragdolls[0], false, 0.0f);
    Levels()->RemoveObjective(StrayRagdoll(), true, 3.0f);
    Levels()->AssignObjective(*ragdolls[1]);
    EXPECT_EQ(Levels()->ObjectiveCount(), 0) << "no registration while the level changes";
    EXPECT_EQ(_events.Count("OnLevelChanging"), 1);

    // Together with the 0.2 s already passed, this reaches beyond the end of the change, so a
    // second reload or a second step of the index would have shown up.
    Run(_scene.NextSceneDelay + 3.3f);
    EXPECT_EQ(_events.Count("OnLevelEnd"), 1);
    // The first load counts as one, so a value of 2 means a single reload.
    EXPECT_EQ(_scenesBuilt, 2) << "one reload";
    EXPECT_EQ(SavedLevel(), 1) << "the index advanced once";
}

TEST_F(LevelSystemTest, AssigningAListedTargetAgainKeepsOneEntry)
{
    AddLevels(1, {.Ragdolls = 1});
    Load(ESceneLoadType::reload);
    auto* ragdoll = Find<RagdollObjective>();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_EQ(Levels()->ObjectiveCount(), 1) << "the ragdoll registered while the level was spawned";

    // A second entry would survive the single removal below and keep the level from ever ending.
    Levels()->AssignObjective(*ragdoll);
    EXPECT_EQ(Levels()->ObjectiveCount(), 1);
    Levels()->RemoveObjective(*ragdoll, false, 0.0f);
    EXPECT_EQ(Levels()->ObjectiveCount(), 0);
    EXPECT_EQ(_events.Count("OnLevelChanging"), 1) << "one removal empties the list";
}

struct UnlistedCase
{
    const char* name;
    int ragdollsInLevel;
    bool changes;
};

class UnlistedRemoveTest : public LevelSystemTest, public ::testing::WithParamInterface<UnlistedCase>
{
};

TEST_P(UnlistedRemoveTest, StillChecksTheCount)
{
    AddLevels(1, {.Ragdolls = GetParam().ragdollsInLevel});
    Load(ESceneLoadType::reload);
    Frames(1);
    // The removed ragdoll is not in the list, so the count stays as it is, but the check for an
    // empty list still runs. With no targets the change starts; with one standing it does not.
    Levels()->RemoveObjective(StrayRagdoll(), false, 0.0f);
    EXPECT_EQ(Levels()->ObjectiveCount(), GetParam().ragdollsInLevel);
    EXPECT_EQ(_events.Count("OnLevelChanging"), GetParam().changes ? 1 : 0);
    EXPECT_EQ(Levels()->IsLevelChanging(), GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Lists, UnlistedRemoveTest,
                         ::testing::Values(UnlistedCase{"EmptyList", 0, true}, UnlistedCase{"OneStanding", 1, false}),
                         CaseName{});

// ---------------------------------------------------------------------------------------------
// Level index operations and their wrap-around, over three levels.

enum class LevelOp
{
    Complete,
    Next,
    Previous
};

struct WrapCase
{
    const char* name;
    LevelOp op;
    // When set, the saved index picks the level to spawn; when cleared, the level index below
    // picks it, whatever was saved.
    bool editModeToggle;
    int levelIndex;
    int saved;
    ESceneLoadType loadedAs;
    // The index expected in the store after the operation. With the toggle off it can differ from
    // the level that is spawned.
    int expectSaved;
    ESceneLoadType expectKind;
    const char* expectSpawned;
    bool expectWarning;
};

class LevelWrapTest : public GameFixture, public ::testing::WithParamInterface<WrapCase>
{
};

TEST_P(LevelWrapTest, SavesAndReloadsOnTheExpectedLevel)
{
    const WrapCase& c = GetParam();
    _scene.EditModeToggle = c.editModeToggle;
    _scene.LevelIndex = c.levelIndex;
    AddLevels(3, {.Ragdolls = 1});
    engine::PreferenceStore::SetInt(LevelSystem::LEVEL_NUMBER, c.saved);
    Load(c.loadedAs);
    Frames(1);
    // Confirms that only the first load has happened, so that the count of 2 below stands for a
    // reload caused by the operation.
    ASSERT_EQ(_scenesBuilt, 1);

    switch (c.op)
    {
        case LevelOp::Complete:
            KnockOut(*Find<RagdollObjective>());
            // Completing a level goes through the whole timed change, so the run has to outlast
            // the delay and the 3.3 s after it.
            Run(_scene.NextSceneDelay + 3.3f + 0.1f);
            break;
        case LevelOp::Next:
            Call(*Find<TestUI>(), "NextLevel");
            // The buttons skip the timed change, so a single frame is enough for the reload.
            Frames(1);
            break;
        case LevelOp::Previous:
            Call(*Find<TestUI>(), "PreviousLevel");
            Frames(1);
            break;
    }

    EXPECT_EQ(_scenesBuilt, 2) << "the active scene was reloaded";
    EXPECT_EQ(SavedLevel(), c.expectSaved);
    EXPECT_EQ(_currentLevel.CurrentLevel, c.expectSaved) << "the new scene read the saved index";
    EXPECT_EQ(LoadKind(), c.expectKind);
    // Compared by name because with the toggle off the index no longer tells which level stands in
    // the scene.
    EXPECT_EQ(CurrentLevelName(), c.expectSpawned);
    EXPECT_EQ(_log.Contains(engine::LogLevel::Warning, "first level"), c.expectWarning);
}

using enum LevelOp;
constexpr auto Reload = ESceneLoadType::reload;
constexpr auto Transition = ESceneLoadType::transition;

// Over three levels, completing the last one leads from 2 to 1 and so skips the first level, while
// the next button leads from 2 to 0. The previous button stops at 0 with a warning and keeps the
// load kind. With the toggle off the level index plus one is saved unchecked, so 2 becomes 3
// although there is no such level.
INSTANTIATE_TEST_SUITE_P(
    Operations, LevelWrapTest,
    ::testing::Values(
        WrapCase{"CompleteFirst", Complete, true, 0, 0, Reload, 1, Transition, "Level1", false},
        WrapCase{"CompleteMiddle", Complete, true, 0, 1, Reload, 2, Transition, "Level2", false},
        WrapCase{"CompleteLastGoesToSecond", Complete, true, 0, 2, Reload, 1, Transition, "Level1", false},
        WrapCase{"CompleteToggleOffSavesIndexPlusOne", Complete, false, 1, 0, Reload, 2, Transition, "Level1", false},
        WrapCase{"CompleteToggleOffHasNoBound", Complete, false, 2, 2, Transition, 3, Transition, "Level2", false},
        WrapCase{"NextMiddle", Next, true, 0, 0, Reload, 1, Transition, "Level1", false},
        WrapCase{"NextLastGoesToFirst", Next, true, 0, 2, Reload, 0, Transition, "Level0", false},
        WrapCase{"PreviousKeepsReload", Previous, true, 0, 2, Reload, 1, Reload, "Level1", false},
        WrapCase{"PreviousKeepsTransition", Previous, true, 0, 1, Transition, 0, Transition, "Level0", false},
        WrapCase{"PreviousAtFirstStaysWithWarning", Previous, true, 0, 0, Reload, 0, Reload, "Level0", true}),
    CaseName{});

// With several levels, completing the last one goes on to index 1. A list of one has no such
// entry, so the index must end at 0.
TEST_F(LevelSystemTest, CompletingTheOnlyLevelPlaysItAgain)
{
    AddLevels(1, {.Ragdolls = 1});
    Load(ESceneLoadType::reload);
    KnockOut(*Find<RagdollObjective>());
    Run(_scene.NextSceneDelay + 3.3f + 0.1f);
    ASSERT_EQ(_scenesBuilt, 2);
    EXPECT_EQ(CurrentLevelName(), "Level0");
    EXPECT_EQ(_currentLevel.CurrentLevel, 0);
    EXPECT_EQ(SavedLevel(), 0);
}

// ---------------------------------------------------------------------------------------------
// The saved index when the scene starts.

struct SavedIndexCase
{
    const char* name;
    int saved;
    int expectPlayed;
};

class SavedIndexTest : public GameFixture, public ::testing::WithParamInterface<SavedIndexCase>
{
};

TEST_P(SavedIndexTest, OutsideTheListPlaysTheNearestLevelAndSavesIt)
{
    AddLevels(3);
    engine::PreferenceStore::SetInt(LevelSystem::LEVEL_NUMBER, GetParam().saved);
    // The correction happens while loading, so all results are checked without running a frame.
    Load(ESceneLoadType::transition);
    const int expected = GetParam().expectPlayed;
    EXPECT_EQ(CurrentLevelName(), "Level" + std::to_string(expected));
    EXPECT_EQ(_currentLevel.CurrentLevel, expected);
    EXPECT_EQ(SavedLevel(), expected);
    // The warning must appear exactly when the index was changed, so a valid index has to load
    // without it.
    EXPECT_EQ(_log.Contains(engine::LogLevel::Warning, "outside the level list"), GetParam().saved != expected);
}

// The index is limited to the range 0 to 2: both 3 and 9 become 2, and -2 becomes 0.
INSTANTIATE_TEST_SUITE_P(Indices, SavedIndexTest,
                         ::testing::Values(SavedIndexCase{"Valid", 1, 1}, SavedIndexCase{"PastTheEnd", 3, 2},
                                           SavedIndexCase{"FarPastTheEnd", 9, 2}, SavedIndexCase{"Negative", -2, 0}),
                         CaseName{});

// No index is stored here, so the value left in memory must lose against the default of 0.
TEST_F(LevelSystemTest, MissingSavedIndexReadsZero)
{
    AddLevels(3);
    _currentLevel.CurrentLevel = 2; // left over in memory from an earlier scene
    Load(ESceneLoadType::transition);
    EXPECT_EQ(_currentLevel.CurrentLevel, 0);
    EXPECT_EQ(CurrentLevelName(), "Level0");
    EXPECT_FALSE(engine::PreferenceStore::HasKey(LevelSystem::LEVEL_NUMBER)) << "loading saves nothing";
}

// ---------------------------------------------------------------------------------------------
// When the spawned level has settled.

struct SettleCase
{
    const char* name;
    ESceneLoadType kind;
    float transitionDelay;
};

class LevelSettleTest : public GameFixture, public ::testing::WithParamInterface<SettleCase>
{
};

TEST_P(LevelSettleTest, RaisesLevelChangingEndsOnceSettled)
{
    const SettleCase& c = GetParam();
    _scene.LevelTransitionDelay = c.transitionDelay;
    AddLevels(1);
    Load(c.kind);
    const bool slides = c.kind == ESceneLoadType::transition;
    ASSERT_NE(Levels(), nullptr);
    // Checked before any frame has run, since a sliding level starts to move with the first one.
    EXPECT_FLOAT_EQ(LevelY(*Levels()), slides ? 30.0f : 0.0f) << "where the level stands when created";

    // Starts with the height at creation and keeps the maximum, so a level that should just wait
    // would be caught if it rose at any time.
    float highest = LevelY(*Levels());
    Run(c.transitionDelay + 0.3f, [&] { highest = std::max(highest, LevelY(*Levels())); });
    EXPECT_EQ(_events.Count("OnLevelChangingEnds"), 1);
    // The time is compared directly with the delay, without subtracting a start, which relies on
    // the scene being loaded when the game clock reads zero.
    EXPECT_NEAR(_events.FirstTime("OnLevelChangingEnds"), c.transitionDelay, 2.0f * FrameTime);
    EXPECT_NEAR(LevelY(*Levels()), 0.0f, 1e-4f) << "at rest";
    EXPECT_EQ(highest > 1.0f, slides) << "only a transition load drops the level in";
}

// Each load kind is run with two delays, which shows that the event follows the configured time
// and that a reload waits as long as a slide takes, although nothing moves.
INSTANTIATE_TEST_SUITE_P(Loads, LevelSettleTest,
                         ::testing::Values(SettleCase{"TransitionSlidesIn", ESceneLoadType::transition, 1.25f},
                                           SettleCase{"ReloadWaits", ESceneLoadType::reload, 1.25f},
                                           SettleCase{"TransitionShortSlide", ESceneLoadType::transition, 0.5f},
                                           SettleCase{"ReloadShortWait", ESceneLoadType::reload, 0.5f}),
                         CaseName{});

} // namespace
} // namespace game::test
