/*
 * Checks the on-screen keyboard's slide between its hidden and shown heights, and the pulse of its
 * go key during the first level's tutorial. LoadKeyboard builds a scene of two levels and keeps a
 * reference to the keyboard, which the tests drive by raising static Actions or calling a method
 * by name. Movement and pulsing are observed through callbacks that Run calls after every frame.
 * Times are compared with a tolerance of a few frames, because a change can be seen only when a
 * frame ends.
 */
#include "game/typing/KeyboardHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/level/Actions.h"
#include "tests/game/GameFixture.h"

#include <cmath>

namespace game::test
{
namespace
{

// Tests run for this long plus two frames before they expect the keyboard at its end position, so
// that the last step of the slide has surely been sampled.
constexpr float SlideTime = 0.75f;
constexpr float HiddenY = KeyboardHidePosition.y;
constexpr float ShownY = KeyboardShownPosition.y;

class KeyboardTest : public GameFixture
{
protected:
    /// Two levels; the saved index picks the one played.
    void LoadKeyboard(ESceneLoadType kind, int level = 1)
    {
        AddLevels(2);
        // The saved index has to be stored before Load, since the scene reads it while it is being
        // created. The default of 1 picks the second level, which keeps the tutorial pulse out of
        // the slide tests.
        engine::PreferenceStore::SetInt(LevelSystem::LEVEL_NUMBER, level);
        Load(kind);
        _keyboard = engine::Ref<KeyboardHandler>(Find<KeyboardHandler>());
        // A failed ASSERT leaves only this helper, not the test that called it, so a null keyboard
        // would still be used by the lines that follow the call.
        ASSERT_TRUE(_keyboard);
    }
    engine::Vector3 Position() const { return _keyboard->GetTransform().Position(); }
    engine::Vector3 GoKeyScale() const { return _keyboard->GetTransform().Find("GoKey")->LocalScale(); }

    /// Runs `seconds`, checking after every frame that only Y has moved; returns the Ys seen.
    std::vector<float> RunAndTrackY(float seconds)
    {
        std::vector<float> ys;
        Run(seconds,
            [&]
            {
                EXPECT_FLOAT_EQ(Position().x, KeyboardHidePosition.x) << "X stays where creation put it";
                EXPECT_FLOAT_EQ(Position().z, KeyboardHidePosition.z);
                // One entry is added per frame, so the front is the height after the first frame
                // and the back is the final height.
                ys.push_back(Position().y);
            });
        return ys;
    }

    engine::Ref<KeyboardHandler> _keyboard;
};

struct KeyboardLoadCase
{
    const char* name;
    ESceneLoadType kind;
    bool opens;
};

class KeyboardLoadTest : public KeyboardTest, public ::testing::WithParamInterface<KeyboardLoadCase>
{
};

TEST_P(KeyboardLoadTest, OpensOnlyAfterARestart)
{
    LoadKeyboard(GetParam().kind);
    EXPECT_EQ(Position(), KeyboardHidePosition) << "placed at the hide point when created";
    std::vector<float> ys = RunAndTrackY(SlideTime + 2 * FrameTime);
    EXPECT_EQ(_keyboard->IsOpen(), GetParam().opens);
    const float end = GetParam().opens ? ShownY : HiddenY;
    EXPECT_NEAR(ys.back(), end, 1e-3f) << "in place within the slide time";
    if (GetParam().opens)
    {
        // The middle sample must lie strictly between both ends, which rules out a keyboard that
        // jumps to its place in one frame or waits and then jumps.
        EXPECT_GT(ys[ys.size() / 2], HiddenY);
        EXPECT_LT(ys[ys.size() / 2], ShownY) << "still moving half way";
    }
    // A further second shows that the end position is held, and that a keyboard which stayed
    // hidden does not open late.
    std::vector<float> after = RunAndTrackY(1.0f);
    EXPECT_NEAR(after.back(), end, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Loads, KeyboardLoadTest,
                         ::testing::Values(KeyboardLoadCase{"TransitionStaysHidden", ESceneLoadType::transition, false},
                                           KeyboardLoadCase{"ReloadSlidesUp", ESceneLoadType::reload, true}),
                         CaseName{});

TEST_F(KeyboardTest, GoKeyStartsPlayAndHidesTheKeyboardWithNothingTyped)
{
    LoadKeyboard(ESceneLoadType::reload);
    Run(1.0f);
    // Without this the final check could pass on a keyboard that had never come up.
    ASSERT_NEAR(Position().y, ShownY, 1e-3f);
    ASSERT_EQ(TextArea()->GetSpawnedLetterCount(), 0);

    // IsOpen has to be false as soon as this call returns, before any frame has run; the slide
    // down takes place afterwards.
    Call(*_keyboard, "ActivateGame");
    EXPECT_EQ(_events.Count("OnGameState"), 1);
    EXPECT_FALSE(_keyboard->IsOpen());
    std::vector<float> ys = RunAndTrackY(SlideTime + 2 * FrameTime);
    EXPECT_NEAR(ys.back(), HiddenY, 1e-3f);
}

TEST_F(KeyboardTest, CloseDuringTheSlideUpReversesFromTheCurrentHeight)
{
    LoadKeyboard(ESceneLoadType::reload);
    Run(0.1f);
    const float reached = Position().y;
    // Half a unit of distance from both ends guarantees that the close arrives in the middle of
    // the slide, where a restart from either end would show up as a jump.
    ASSERT_GT(reached, HiddenY + 0.5f);
    ASSERT_LT(reached, ShownY - 0.5f) << "still sliding up";

    Actions::OnCloseKeyboard.Raise();
    std::vector<float> ys = RunAndTrackY(SlideTime + 2 * FrameTime);
    // Starting from the height at the moment of closing includes the first frame in the check, so
    // a last step upwards would be caught too.
    float previous = reached;
    for (float y : ys)
    {
        EXPECT_LE(y, previous + 1e-5f) << "moves down only, from where it was";
        previous = y;
    }
    EXPECT_LT(ys.front(), reached);
    EXPECT_GT(ys.front(), HiddenY) << "no jump";
    EXPECT_NEAR(ys.back(), HiddenY, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// The tutorial of the first level: the go key pulses while a letter is typed.

struct TutorialCase
{
    const char* name;
    int level;
    bool pulses;
};

class TutorialTest : public KeyboardTest, public ::testing::WithParamInterface<TutorialCase>
{
protected:
    /// Runs until `seconds` after `from`, and returns when the pulse was first seen in the
    /// state `pulsing` (-1: never).
    float RunUntilPulse(float from, float seconds, bool pulsing)
    {
        // Game time is not negative, so -1 can stand for a state that was not seen; it also makes
        // the callback keep only the first sighting.
        float seen = -1.0f;
        // Run takes a duration, so the deadline is turned into the time still left. With a start
        // at 0.3 s, a first call for 0.05 s stops near 0.35 s, and a second call for 0.1 s with
        // the same start runs only the remaining 0.05 s.
        Run(from + seconds - engine::Time::GameTime(),
            [&]
            {
                if (seen < 0 && _keyboard->IsGoKeyPulsing() == pulsing)
                {
                    seen = engine::Time::GameTime();
                }
            });
        return seen;
    }
    /// The largest deviation of the go key's scale from 1 over `seconds`.
    float ScaleSwing(float seconds)
    {
        float swing = 0.0f;
        // Only X is measured, and the absolute value counts shrinking as well as growing.
        Run(seconds, [&] { swing = std::max(swing, std::fabs(GoKeyScale().x - 1.0f)); });
        return swing;
    }
};

TEST_P(TutorialTest, PulsesTheGoKeyOnlyOnTheFirstLevelWhileALetterIsTyped)
{
    LoadKeyboard(ESceneLoadType::reload, GetParam().level);
    LetterData& letter = MakeLetter('a', 2);
    Run(0.3f);
    EXPECT_FALSE(_keyboard->IsGoKeyPulsing()) << "created paused";

    float typed = engine::Time::GameTime();
    Actions::SpawnLetter.Raise(&letter);
    // The window after typing is split in two: the first part must see no pulse, and the next call
    // goes on from there to find when it starts.
    EXPECT_EQ(RunUntilPulse(typed, 0.05f, true), -1.0f) << "not before 0.1 s";
    float pulsed = RunUntilPulse(typed, 0.1f + 3 * FrameTime, true);
    if (GetParam().pulses)
    {
        EXPECT_NEAR(pulsed - typed, 0.1f, 3 * FrameTime);
        EXPECT_GT(ScaleSwing(0.7f), 0.05f) << "the go key's scale is punched";
    }
    else
    {
        EXPECT_EQ(pulsed, -1.0f);
        // This comparison is exact, because on the second level nothing may touch the scale at
        // all.
        EXPECT_EQ(ScaleSwing(0.7f), 0.0f);
    }

    float erased = engine::Time::GameTime();
    Actions::RemoveLetter.Raise();
    ASSERT_EQ(TextArea()->GetSpawnedLetterCount(), 0);
    if (GetParam().pulses)
    {
        // The same split window is used for the stop: erasing the letter must leave the pulse
        // running for a moment, and it ends about 0.1 s later.
        EXPECT_EQ(RunUntilPulse(erased, 0.05f, false), -1.0f) << "still pulsing before 0.1 s";
        float rested = RunUntilPulse(erased, 0.1f + 3 * FrameTime, false);
        EXPECT_NEAR(rested - erased, 0.1f, 3 * FrameTime);
    }
    // The scale must be exactly one again, so a pulse stopped in the middle of a punch may not
    // leave the key slightly larger or smaller.
    EXPECT_EQ(GoKeyScale(), engine::Vector3::One()) << "rests at its normal size";
    EXPECT_EQ(ScaleSwing(0.7f), 0.0f);
    EXPECT_FALSE(_keyboard->IsGoKeyPulsing());
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialTest,
                         ::testing::Values(TutorialCase{"FirstLevel", 0, true}, TutorialCase{"SecondLevel", 1, false}),
                         CaseName{});

} // namespace
} // namespace game::test
