/*
 * Plays GenericTweenUI on a UI element and compares position, scale and rotation with expected
 * poses at chosen moments. Each case names the component's private fields in JSON; the scene
 * builder writes them before the first frame, in which the component starts its tweens. The test
 * then runs frames from pose to pose. A separate test destroys the component halfway and checks
 * that the element stays where it was.
 */
#include "frame/GenericTweenUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "tests/frame/FrameFixture.h"

#include <nlohmann/json.hpp>

namespace frame::test
{
namespace
{

/// The element's state at one moment: anchored position, scale x and rotation about z.
struct Pose
{
    // Seconds of frames run since the load, counted even when the time scale is 0. Poses must be
    // in ascending order, since the test runs just the difference to the previous one.
    float At;
    engine::Vector2 Position;
    float Scale;
    float AngleZ;
};

struct TweenCase
{
    const char* name;
    // Keys are field names of the component; a field left out keeps its default.
    nlohmann::json settings;
    std::vector<Pose> poses;
    float timeScale = 1.0f;
};

class GenericTweenUITest : public FrameFixture, public ::testing::WithParamInterface<TweenCase>
{
};

/// The angle in (-180, 180].
float Signed(float degrees)
{
    // Keeps angles just below a full turn close to zero: 359.9 becomes -0.1, which a tolerance
    // around 0 accepts.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// Expected poses follow from linear motion over one second unless set otherwise. The rotation case
// runs from 90 degrees to 0, so one frame leaves 90 - 90 / 60 = 88.5. The endless case swings back
// and forth in 2 s: 9.5 s is 1.5 s into a swing, halfway back, hence 50.
TEST_P(GenericTweenUITest, AnimatesAsSet)
{
    SetScenes({[this]
               {
                   auto& element = engine::GameObject::CreateWith<engine::RectTransform>("Element");
                   auto& rect = static_cast<engine::RectTransform&>(element.GetTransform());
                   // A position that no tween uses, so a case without a position change shows (7,
                   // 7) and one with it shows the tween's own values.
                   rect.SetAnchoredPosition({7.0f, 7.0f});
                   auto& tween = element.AddComponent<GenericTweenUI>();
                   for (const auto& [field, value] : GetParam().settings.items())
                   {
                       _fields.Set(tween, field, value);
                   }
               }});
    Load(0);
    engine::Time::SetTimeScale(GetParam().timeScale);
    auto* rect = dynamic_cast<engine::RectTransform*>(&Find<GenericTweenUI>()->GetTransform());
    float elapsed = 0.0f;
    for (const Pose& pose : GetParam().poses)
    {
        Run(pose.At - elapsed);
        elapsed = pose.At;
        SCOPED_TRACE("at " + std::to_string(pose.At));
        // At 100 units per second one frame moves 1.67 units, so this tolerance also catches a
        // tween that is a single frame early or late.
        EXPECT_NEAR(rect->AnchoredPosition().x, pose.Position.x, 0.05f);
        EXPECT_NEAR(rect->AnchoredPosition().y, pose.Position.y, 0.05f);
        EXPECT_NEAR(rect->LocalScale().x, pose.Scale, 0.01f);
        EXPECT_NEAR(Signed(rect->EulerAngles().z), pose.AngleZ, 0.2f);
    }
}

// Frames are 1/60 s; the element starts, and its tweens first advance, in the first frame.
INSTANTIATE_TEST_SUITE_P(
    Settings, GenericTweenUITest,
    ::testing::Values(
        TweenCase{"Defaults", nlohmann::json::object(), {{0.1f, {0, 0}, 1, 0}, {2.0f, {0, 0}, 1, 0}}},
        TweenCase{"PositionLinearOnce",
                  {{"_startPos", {0, 0}}, {"_endPos", {100, 50}}},
                  {{0.5f, {50, 25}, 1, 0}, {1.5f, {100, 50}, 1, 0}, {3.0f, {100, 50}, 1, 0}}},
        TweenCase{"PositionAndScaleTogether",
                  {{"_endPos", {100, 0}},
                   {"_scaleChange", true},
                   {"_startScale", {1, 1, 1}},
                   {"_endScale", {3, 3, 3}},
                   {"_animationTime", 2.0}},
                  {{1.0f, {50, 0}, 2, 0}, {2.5f, {100, 0}, 3, 0}}},
        TweenCase{"YoyoEndlessly",
                  {{"_endPos", {100, 0}}, {"_canLoop", true}},
                  {{1.0f, {100, 0}, 1, 0}, {1.5f, {50, 0}, 1, 0}, {2.0f, {0, 0}, 1, 0}, {9.5f, {50, 0}, 1, 0}}},
        TweenCase{"RotationRunsFromTheEndAnglesBack",
                  {{"_posChange", false}, {"_rotChange", true}, {"_startRot", {0, 0, 0}}, {"_endRot", {0, 0, 90}}},
                  {{1.0f / 60, {7, 7}, 1, 88.5f}, {0.5f, {7, 7}, 1, 45}, {1.5f, {7, 7}, 1, 0}}},
        TweenCase{"RealTimeWhileTheGameIsFrozen",
                  {{"_endPos", {100, 0}}, {"_isIndependentFromTimeScale", true}},
                  {{1.5f, {100, 0}, 1, 0}},
                  0.0f},
        TweenCase{"ScaledTimeStandsStillWhileTheGameIsFrozen", {{"_endPos", {100, 0}}}, {{1.5f, {0, 0}, 1, 0}}, 0.0f},
        TweenCase{
            "NothingSetMovesNothing", {{"_posChange", false}}, {{1.0f / 60, {7, 7}, 1, 0}, {1.5f, {7, 7}, 1, 0}}}),
    CaseName{});

class GenericTweenUIDestroyTest : public FrameFixture
{
};

TEST_F(GenericTweenUIDestroyTest, DestroyingTheComponentKillsTheSequenceWhereItStands)
{
    SetScenes({[this]
               {
                   auto& element = engine::GameObject::CreateWith<engine::RectTransform>("Element");
                   auto& tween = element.AddComponent<GenericTweenUI>();
                   _fields.Set(tween, "_endPos", {100, 0});
               }});
    Load(0);
    auto* tween = Find<GenericTweenUI>();
    auto* rect = dynamic_cast<engine::RectTransform*>(&tween->GetTransform());
    Run(0.5f);
    // The handle is taken while the component still exists, so the sequence can be asked for its
    // state afterwards.
    engine::Sequence sequence = tween->GetSequence();
    engine::Component::Destroy(*tween);
    Frames(1);
    // Read after the frame that follows the destruction, so a last step made in that frame is
    // already included.
    float stoppedAt = rect->AnchoredPosition().x;
    Run(1.0f);
    EXPECT_FALSE(sequence.IsActive());
    // Half a second of a one-second move to 100 ends near 50. The wide limits just exclude the
    // start and the end; the exact comparison below is what shows that nothing moves any more.
    EXPECT_GT(stoppedAt, 10.0f);
    EXPECT_LT(stoppedAt, 90.0f);
    EXPECT_EQ(rect->AnchoredPosition().x, stoppedAt) << "killed, not completed";
}

} // namespace
} // namespace frame::test
