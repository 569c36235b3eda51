/*
 * Checks when the typing cursor blinks, hides and moves. The tests load a scene holding little but
 * the cursor, raise the typing, play and position events directly, and sample the visible part
 * over game time. Toggles collects the moments of change and ExpectBlinkFrom compares them with an
 * ideal blink, so a second blink running alongside shows up as extra entries.
 */
#include "game/typing/CursorHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/Actions.h"
#include "tests/game/GameFixture.h"

namespace game::test
{
namespace
{

// Seconds between two toggles; a full cycle of shown and hidden takes 1.2.
constexpr float HalfPeriod = 0.6f;

/// A scene with only the cursor, so that a return to typing reloads nothing.
class CursorTest : public GameFixture
{
protected:
    CursorTest()
    {
        _scene = {.LevelSystem = false, .Keyboard = false, .Panel = false, .Label = false, .Spawner = false};
    }

    void LoadCursor(ESceneLoadType kind)
    {
        Load(kind);
        Frames(1);
        _cursor = engine::Ref<CursorHandler>(Find<CursorHandler>());
        ASSERT_TRUE(_cursor);
    }
    // Reads the child object, not the cursor object itself, which is why the cursor can be hidden
    // and still be moved.
    bool Shown() const { return _cursor->GetTransform().Find("CursorTemplate")->GetGameObject().ActiveSelf(); }

    /// Runs `seconds` and returns the game times at which the visible part was shown or hidden.
    std::vector<float> Toggles(float seconds)
    {
        // Visibility is sampled as the run advances, so a toggle is noted at the first sample
        // after it happened, and two toggles between samples would go unseen.
        std::vector<float> toggles;
        bool shown = Shown();
        Run(seconds,
            [&]
            {
                if (Shown() != shown)
                {
                    shown = Shown();
                    toggles.push_back(engine::Time::GameTime());
                }
            });
        return toggles;
    }

    /// Expects toggles at start + HalfPeriod, start + 2 HalfPeriod, ... and no others.
    static void ExpectBlinkFrom(float start, const std::vector<float>& toggles, int count)
    {
        // The count comes first: it stops this check before the loop could index past the end of a
        // shorter list.
        ASSERT_EQ(static_cast<int>(toggles.size()), count);
        for (int i = 0; i < count; ++i)
        {
            // The tolerance of one and a half frames allows for toggles being seen only at frame
            // steps.
            EXPECT_NEAR(toggles[static_cast<std::size_t>(i)], start + HalfPeriod * static_cast<float>(i + 1),
                        1.5f * FrameTime)
                << "toggle " << i;
        }
    }

    engine::Ref<CursorHandler> _cursor;
};

struct LoadCase
{
    const char* name;
    ESceneLoadType kind;
    bool blinks;
};

class CursorLoadTest : public CursorTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(CursorLoadTest, BlinksOnlyAfterARestart)
{
    LoadCursor(GetParam().kind);
    EXPECT_EQ(_cursor->IsBlinking(), GetParam().blinks);
    EXPECT_TRUE(Shown()) << "visible: as authored, or the first half of the blink";
    // From time 0 the toggles fall at 0.6, 1.2, 1.8 and 2.4; the next, at 3.0, is beyond this run,
    // hence four.
    std::vector<float> toggles = Toggles(2.5f);
    if (GetParam().blinks)
    {
        // The blink started before the first frame, at time 0.
        ExpectBlinkFrom(0.0f, toggles, 4);
    }
    else
    {
        EXPECT_TRUE(toggles.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, CursorLoadTest,
                         ::testing::Values(LoadCase{"Transition", ESceneLoadType::transition, false},
                                           LoadCase{"Reload", ESceneLoadType::reload, true}),
                         CaseName{});

struct RestartCase
{
    const char* name;
    // Seconds between the two starts. The first toggle comes at 0.6, so 0.7 lands in the hidden
    // half and 0.3 in the visible one.
    float secondAfter;
    bool hiddenAtRestart;
};

class CursorRestartTest : public CursorTest, public ::testing::WithParamInterface<RestartCase>
{
};

TEST_P(CursorRestartTest, SecondReturnToTypingLeavesOneBlinkRestartedVisible)
{
    // A transition leaves the cursor idle, so the first raise below is what starts the first
    // blink.
    LoadCursor(ESceneLoadType::transition);
    Actions::OnTypeState.Raise();
    EXPECT_TRUE(_cursor->IsBlinking());
    Run(GetParam().secondAfter);
    ASSERT_EQ(Shown(), !GetParam().hiddenAtRestart);

    // The toggles are measured from this moment: 0.6, 1.2, 1.8, 2.4 and 3.0 seconds later, five in
    // all.
    const float restart = engine::Time::GameTime();
    Actions::OnTypeState.Raise();
    EXPECT_TRUE(Shown()) << "a restart shows the cursor at once";
    // A blink left over from the first start would toggle the cursor between the restarted
    // blink's own toggles (seen when the restart falls in its visible half).
    ExpectBlinkFrom(restart, Toggles(3.0f), 5);
}

INSTANTIATE_TEST_SUITE_P(Moments, CursorRestartTest,
                         ::testing::Values(RestartCase{"InTheHiddenHalf", 0.7f, true},
                                           RestartCase{"InTheVisibleHalf", 0.3f, false}),
                         CaseName{});

TEST_F(CursorTest, PlayHidesTheCursorAndMovesKeepItHidden)
{
    LoadCursor(ESceneLoadType::reload);
    // Half of the visible phase, so the cursor is still shown and its hiding can be put down to
    // the event, not to the blink.
    Run(0.3f);
    ASSERT_TRUE(Shown());

    Actions::OnGameState.Raise();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(_cursor->IsBlinking());
    Actions::SetCursorPosition.Raise({3.0f, 4.0f, 5.0f});
    EXPECT_EQ(_cursor->GetTransform().Position(), (engine::Vector3{3.0f, 4.0f, 5.0f}));
    EXPECT_FALSE(Shown());
    // Two seconds span three half periods, so a blink still running would have toggled the cursor
    // at least three times.
    EXPECT_TRUE(Toggles(2.0f).empty()) << "stays hidden";
}

TEST_F(CursorTest, FollowsTheRowWhileIdle)
{
    // No blink runs after a transition, so this shows that following the row does not depend on
    // one and does not start one.
    LoadCursor(ESceneLoadType::transition);
    Actions::SetCursorPosition.Raise({-1.0f, 2.0f, 0.5f});
    EXPECT_EQ(_cursor->GetTransform().Position(), (engine::Vector3{-1.0f, 2.0f, 0.5f}));
    EXPECT_FALSE(_cursor->IsBlinking());
}

} // namespace
} // namespace game::test
