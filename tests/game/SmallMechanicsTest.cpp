#include "engine/physics2d/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/level/Actions.h"
#include "game/mechanics/AntiGravity.h"
#include "game/mechanics/CollisionListener.h"
#include "game/mechanics/Destructive.h"
#include "game/mechanics/LetterMultiplier.h"
#include "game/mechanics/LetterScaler.h"
#include "tests/game/MechanicsFixture.h"

namespace game::test
{
namespace
{

// Effects are seen only at frame ends, so one may show up to a frame late; the small rest covers
// rounding.
constexpr float Slack = FrameTime + 1e-4f;

/// What a contact callback is told when `other` hits: its object is the body's object.
engine::Collision2D CollisionWith(engine::GameObject& other)
{
    // The object needs a collider, since the lookup is dereferenced. Without a rigid body the
    // Rigidbody field stays unset, which is what the tests with a bodiless stone rely on.
    engine::Collision2D c;
    c.GameObject = engine::Ref<engine::GameObject>(other);
    c.Collider = engine::Ref<engine::Collider2D>(*other.GetComponent<engine::Collider2D>());
    if (auto* body = other.GetComponent<engine::Rigidbody2D>())
    {
        c.Rigidbody = engine::Ref<engine::Rigidbody2D>(*body);
    }
    return c;
}

// ---------------------------------------------------------------------------------------------
// Letter scaler.

struct ScalerCase
{
    const char* name;
    bool rotatable;
    bool scalable;
};

class ScalerTest : public MechanicsFixture, public ::testing::WithParamInterface<ScalerCase>
{
protected:
    LetterScaler& BuildScaler(bool rotatable, bool scalable)
    {
        LoadEmptyScene();
        engine::GameObject& zone = Zone("Scaler", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f});
        // Inactive while the fields are written, so the scaler goes live with its values in place.
        zone.SetActive(false);
        auto& scaler = zone.AddComponent<LetterScaler>();
        _fields.Set(scaler, "_isRotatable", rotatable);
        _fields.Set(scaler, "_rotateAngle", 90.0f);
        _fields.Set(scaler, "_rotateTime", 0.4f);
        _fields.Set(scaler, "_isScalable", scalable);
        _fields.Set(scaler, "_scaleAfterContact", 0.5f);
        _fields.Set(scaler, "_scaleTime", 0.4f);
        zone.SetActive(true);
        return scaler;
    }
};

TEST_P(ScalerTest, TurnsAndResizesAsItsFlagsSay)
{
    LetterScaler& scaler = BuildScaler(GetParam().rotatable, GetParam().scalable);
    // Far outside the 2 by 2 zone at the origin, so the only contact is the one made by hand.
    Letter& letter = PlaceLetter(MakeLetter('a', 1), {20.0f, 20.0f, 0.0f});
    // The depth of 3 differs from x and y, so a resize that also touched z would show.
    letter.GetTransform().SetLocalScale({1.0f, 1.0f, 3.0f});
    scaler.OnTriggerEnter2D(ColliderOf(letter));
    RunTo(0.2f);
    // Linear: half-way through the resize.
    const engine::Vector3 half = letter.GetTransform().LocalScale();
    // From 1 to 0.5 in 0.4 s is 1.25 per second, so 0.2 s gives 0.75. The margin of 0.03 equals
    // about 0.024 s of that movement.
    EXPECT_NEAR(half.x, GetParam().scalable ? 0.75f : 1.0f, 0.03f);
    RunTo(1.0f);
    engine::Vector3 scale = letter.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, GetParam().scalable ? 0.5f : 1.0f);
    EXPECT_FLOAT_EQ(scale.y, GetParam().scalable ? 0.5f : 1.0f);
    EXPECT_FLOAT_EQ(scale.z, 3.0f) << "the depth scale is kept";
    EXPECT_NEAR(letter.GetTransform().EulerAngles().z, GetParam().rotatable ? 90.0f : 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Flags, ScalerTest,
                         ::testing::Values(ScalerCase{"Both", true, true}, ScalerCase{"TurnOnly", true, false},
                                           ScalerCase{"ResizeOnly", false, true}, ScalerCase{"Neither", false, false}),
                         CaseName{});

using ScalerOnceTest = ScalerTest;

// Runs outside the table of flags, so GetParam has no value here and the flags are passed to
// BuildScaler directly.
TEST_F(ScalerOnceTest, ALetterIsHandledOnceAndAGateCopyIsANewLetter)
{
    LetterScaler& scaler = BuildScaler(false, true);
    LetterData& data = MakeLetter('a', 1);
    Letter& letter = PlaceLetter(data, {20.0f, 20.0f, 0.0f});
    scaler.OnTriggerEnter2D(ColliderOf(letter));
    RunTo(0.6f);
    // Back to full size by hand, then through the zone again: left alone.
    letter.GetTransform().SetLocalScale(engine::Vector3::One());
    // The first resize ended at 0.4 s. A second one would bring the letter to half size again well
    // before 1.2 s.
    scaler.OnTriggerEnter2D(ColliderOf(letter));
    RunTo(1.2f);
    EXPECT_EQ(letter.GetTransform().LocalScale(), engine::Vector3::One());

    // A copy as a gate makes it: the same letter data, a new letter.
    Letter& copy = *engine::Instantiate(letter.GetGameObject()).GetComponent<Letter>();
    // The copy shares its data with a letter already handled and must still shrink, so letters
    // have to be told apart by object and not by their data.
    scaler.OnTriggerEnter2D(ColliderOf(copy));
    RunTo(2.0f);
    EXPECT_FLOAT_EQ(copy.GetTransform().LocalScale().x, 0.5f);
}

// ---------------------------------------------------------------------------------------------
// Anti-gravity pad.

class PadTest : public MechanicsFixture
{
protected:
    void SetUp() override
    {
        LoadEmptyScene();
        engine::GameObject& pad = Block("Pad", false);
        pad.GetTransform().SetPosition(engine::Vector3{});
        _pad = engine::Ref<AntiGravity>(pad.AddComponent<AntiGravity>());
    }
    /// Samples the body's gravity scale each frame; returns the times it turned to -1.
    std::vector<float> ReversalTimes(engine::Rigidbody2D& body, float until, float resetAt = -1.0f)
    {
        std::vector<float> times;
        float last = body.GravityScale();
        RunTo(until,
              [&]
              {
                  float now = body.GravityScale();
                  // Counts only the step from positive to negative, so a body that stays reversed
                  // is recorded once.
                  if (now < 0.0f && last > 0.0f)
                  {
                      times.push_back(engine::Time::GameTime());
                  }
                  // The window is half a frame to each side of `resetAt`, which picks out a single
                  // frame. The default of -1 switches the reset off.
                  if (resetAt > 0.0f && std::abs(engine::Time::GameTime() - resetAt) < FrameTime * 0.5f)
                  {
                      body.SetGravityScale(1.0f);
                      // Follows the reset made by hand, so that `last` is positive and a reversal
                      // in the very next frame is still noticed.
                      now = 1.0f;
                  }
                  last = now;
              });
        return times;
    }
    engine::Ref<AntiGravity> _pad;
};

TEST_F(PadTest, TwoTouchesReverseTwiceAtTheDefaultDelay)
{
    engine::GameObject& letter = Block("Letter");
    auto& body = *letter.GetComponent<engine::Rigidbody2D>();
    _pad->OnCollisionEnter2D(CollisionWith(letter));
    RunTo(0.1f);
    // Read from the clock, because the run may end slightly past 0.1. The reversals are due at
    // about 0.2 and 0.3, and the reset at 0.25 falls between them.
    const float second = engine::Time::GameTime();
    _pad->OnCollisionEnter2D(CollisionWith(letter));
    // Gravity set back by hand between the two reversals shows the second one.
    std::vector<float> times = ReversalTimes(body, 1.0f, 0.25f);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 0.2f, Slack);
    EXPECT_NEAR(times[1], second + 0.2f, Slack);
}

TEST_F(PadTest, TheFirstChildsBodyIsReversedToo)
{
    engine::GameObject& letter = Block("Letter");
    engine::GameObject& first = Block("First");
    // Parented before the other block, which makes it the first child. Only that child's body is
    // reversed along with the letter's; the second keeps its gravity scale of 1.
    first.GetTransform().SetParent(&letter.GetTransform(), false);
    engine::GameObject& second = Block("Second");
    second.GetTransform().SetParent(&letter.GetTransform(), false);
    _pad->OnCollisionEnter2D(CollisionWith(letter));
    RunTo(0.3f);
    EXPECT_EQ(letter.GetComponent<engine::Rigidbody2D>()->GravityScale(), -1.0f);
    EXPECT_EQ(first.GetComponent<engine::Rigidbody2D>()->GravityScale(), -1.0f);
    EXPECT_EQ(second.GetComponent<engine::Rigidbody2D>()->GravityScale(), 1.0f);
}

// With a delay of 0.2 s the early body turns at 0.2. The late one, touched at 0.25, would turn at
// 0.45, but the switch at 0.35 comes first.
TEST_F(PadTest, ASwitchToTypingCancelsAWaitingReversalButKeepsAMadeOne)
{
    engine::GameObject& early = Block("Early");
    engine::GameObject& late = Block("Late");
    _pad->OnCollisionEnter2D(CollisionWith(early));
    RunTo(0.25f);
    _pad->OnCollisionEnter2D(CollisionWith(late));
    RunTo(0.35f);
    Actions::OnTypeState.Raise();
    RunTo(1.0f);
    EXPECT_EQ(early.GetComponent<engine::Rigidbody2D>()->GravityScale(), -1.0f);
    EXPECT_EQ(late.GetComponent<engine::Rigidbody2D>()->GravityScale(), 1.0f);
}

TEST_F(PadTest, SomethingWithoutABodyIsIgnored)
{
    engine::GameObject& stone = Block("Stone", false);
    _pad->OnCollisionEnter2D(CollisionWith(stone));
    RunTo(0.5f);
    EXPECT_EQ(stone.GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_FALSE(_log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(PadTest, ALetterLandingOnThePadRises)
{
    engine::GameObject& pad = _pad->GetGameObject();
    // The pad's top is now at 0.25 and the letter's underside starts at 0.75, leaving half a unit
    // to fall.
    pad.GetComponent<engine::BoxCollider2D>()->SetSize({4.0f, 0.5f});
    engine::GameObject& letter = Block("Letter");
    letter.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    letter.GetComponent<engine::Rigidbody2D>()->SetSimulated(true);
    RunTo(0.8f);
    EXPECT_EQ(letter.GetComponent<engine::Rigidbody2D>()->GravityScale(), -1.0f);
    RunTo(2.0f);
    // Twice the starting height, which the letter can only reach by rising.
    EXPECT_GT(letter.GetTransform().Position().y, 2.0f);
}

// ---------------------------------------------------------------------------------------------
// Destructive platform.

constexpr engine::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color Flash{1.0f, 0.2f, 0.2f, 1.0f};

class PlatformTest : public MechanicsFixture
{
protected:
    void SetUp() override
    {
        LoadEmptyScene();
        engine::GameObject& platform = Block("Platform", false);
        platform.GetTransform().SetPosition(engine::Vector3{});
        // Inactive until the grey colour and both fields are set, so the component starts with
        // them in place.
        platform.SetActive(false);
        platform.AddComponent<engine::SpriteRenderer>().SetColor(Grey);
        auto& destructive = platform.AddComponent<Destructive>();
        _fields.Set(destructive, "_delayForDestruction", 2.0f);
        _fields.Set(destructive, "_swipeColor", nlohmann::json::array({Flash.r, Flash.g, Flash.b, Flash.a}));
        platform.SetActive(true);
        _platform = engine::Ref<Destructive>(destructive);
    }
    bool Solid() const { return _platform->GetComponent<engine::Collider2D>()->Enabled(); }
    bool Drawn() const { return _platform->GetComponent<engine::SpriteRenderer>()->Enabled(); }
    engine::Color Colour() const { return _platform->GetComponent<engine::SpriteRenderer>()->GetColor(); }

    engine::Ref<Destructive> _platform;
};

TEST_F(PlatformTest, TwoBodiesAtOnceStartOneBlinkingThatEndsAtTheVanishTime)
{
    _platform->OnCollisionEnter2D(CollisionWith(Block("A")));
    _platform->OnCollisionEnter2D(CollisionWith(Block("B")));
    // Flashes at 0, 1.15, 1.80 and 2.20: 0.15 s each, then pauses of 1, 0.5, 0.25 and 0.125 s.
    std::vector<float> flashes;
    engine::Color last = Colour();
    // The contacts were made before any frame ran, so the first flash may already be on. The
    // callback below sees only changes and would miss it.
    if (last == Flash)
    {
        flashes.push_back(0.0f);
    }
    // Four flashes of 0.15 s make 0.6 s. The pauses are 1/2, 1/4, 1/8 and 1/16 of the 2 s delay,
    // together 15/16 of it or 1.875 s, so the platform vanishes at 2.475 s.
    const float vanish = 0.6f + 15.0f * 2.0f / 16.0f;
    RunTo(vanish - Slack,
          [&]
          {
              if (Colour() == Flash && !(last == Flash))
              {
                  flashes.push_back(engine::Time::GameTime());
              }
              last = Colour();
          });
    ASSERT_EQ(flashes.size(), 4u) << ::testing::PrintToString(flashes);
    // Each start is the one before plus 0.15 s and the pause: 0 + 0.15 + 1 = 1.15, then + 0.15 +
    // 0.5 = 1.80, then + 0.15 + 0.25 = 2.20.
    EXPECT_NEAR(flashes[1], 1.15f, Slack);
    EXPECT_NEAR(flashes[2], 1.80f, Slack);
    EXPECT_NEAR(flashes[3], 2.20f, Slack);
    EXPECT_TRUE(Solid());
    EXPECT_TRUE(Drawn());
    RunTo(vanish + Slack);
    EXPECT_FALSE(Solid());
    EXPECT_FALSE(Drawn());
    EXPECT_EQ(Colour(), Grey) << "it vanishes in its own colour";
}

TEST_F(PlatformTest, SomethingWithoutABodyDoesNotBreakIt)
{
    _platform->OnCollisionEnter2D(CollisionWith(Block("Stone", false)));
    // Well past 2.475 s, when a started platform would be gone.
    RunTo(3.0f);
    EXPECT_FALSE(_platform->IsTriggered());
    EXPECT_TRUE(Solid());
    EXPECT_EQ(Colour(), Grey);
}

TEST_F(PlatformTest, ASwitchToTypingBringsItBack)
{
    _platform->OnCollisionEnter2D(CollisionWith(Block("A")));
    RunTo(3.0f);
    // Makes sure the platform has really vanished, otherwise the checks after the switch would
    // prove nothing. It is back at once, with no frame in between.
    ASSERT_FALSE(Solid());
    Actions::OnTypeState.Raise();
    EXPECT_TRUE(Solid());
    EXPECT_TRUE(Drawn());
}

TEST_F(PlatformTest, ALetterLandingOnItFallsThroughOnceItVanished)
{
    _platform->GetComponent<engine::BoxCollider2D>()->SetSize({4.0f, 0.5f});
    engine::GameObject& letter = Block("Letter");
    letter.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    letter.GetComponent<engine::Rigidbody2D>()->SetSimulated(true);
    // The platform lasts 2.475 s from the touch, so at 2 s it still carries the letter, whose
    // centre rests at about 0.5. By 4.5 s it is gone and the letter has had time to drop.
    RunTo(2.0f);
    EXPECT_TRUE(_platform->IsTriggered());
    EXPECT_GT(letter.GetTransform().Position().y, 0.2f) << "it rests on the platform";
    RunTo(4.5f);
    EXPECT_LT(letter.GetTransform().Position().y, -2.0f) << "it fell through";
}

} // namespace
} // namespace game::test
