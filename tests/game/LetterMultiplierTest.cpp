/*
 * Checks a gate that swallows each letter entering its zone and makes one falling copy of it at
 * every exit point. The fixture builds the gate from parts while it is inactive, then wakes it
 * with its fields filled in. Most tests hand letters to the zone's listener directly, which fixes
 * the entry time, while others let a letter really fall through. Copies are told from originals by
 * a list that the fixture keeps, and times are noted at the ends of frames. The cases cover the
 * waiting queue, repeated reports, the turning exits and the closing of the zone.
 */
#include "game/mechanics/LetterMultiplier.h"

#include "engine/render/TextRenderer.h"
#include "game/mechanics/CollisionListener.h"
#include "tests/game/MechanicsFixture.h"

#include <algorithm>
#include <cmath>

namespace game::test
{
namespace
{

// Written into the gate's field, so the expected times below follow from this value; after one
// letter's copies the next letter waits this long and then the copy delay.
constexpr float WaitDelay = 0.3f;
// The time from the last entry to the first copies when nothing else is queued.
constexpr float CopyDelay = 0.13f;
/// One frame's worth of slack on times sampled at frame ends.
constexpr float Slack = FrameTime + 1e-4f;

/// A gate built in code: a trigger zone at the origin, `exits` exit points in a row three
/// units below it and a label.
class GateTest : public MechanicsFixture
{
protected:
    void BuildGate(int exits, float deactivationTimer = 2.0f)
    {
        LoadEmptyScene();
        engine::GameObject& gate = engine::GameObject::Create("Gate");
        // Everything below is attached while the gate is inactive, so the components do not wake
        // before their references are set.
        gate.SetActive(false);
        engine::GameObject& zone = Zone("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f});
        // The zone joins the inactive gate before its listener is added, which keeps the listener
        // asleep until its timer has been set.
        zone.GetTransform().SetParent(&gate.GetTransform());
        _listener = engine::Ref<CollisionListener>(zone.AddComponent<CollisionListener>());
        _fields.Set(*_listener, "_deactivationTimer", deactivationTimer);
        engine::GameObject& points = engine::GameObject::Create("Exits", &gate.GetTransform());
        for (int i = 0; i < exits; ++i)
        {
            engine::GameObject& exit = engine::GameObject::Create("Exit" + std::to_string(i), &points.GetTransform());
            // The exits are two units apart starting at x = -2: three exits stand at -2, 0 and 2,
            // two exits at -2 and 0.
            exit.GetTransform().SetPosition({2.0f * static_cast<float>(i) - 2.0f, -3.0f, 0.0f});
        }
        auto& label = engine::GameObject::Create("Label", &gate.GetTransform()).AddComponent<engine::TextRenderer>();
        _label = engine::Ref<engine::TextRenderer>(label);
        auto& multiplier = gate.AddComponent<LetterMultiplier>();
        _fields.SetRef(multiplier, "_targetsParent", &points.GetTransform());
        _fields.SetRef(multiplier, "_collisionListener", _listener.Get());
        _fields.SetRef(multiplier, "_counterText", &label);
        _fields.Set(multiplier, "_waitDelay", WaitDelay);
        _gate = engine::Ref<LetterMultiplier>(multiplier);
        // The gate wakes here, and its label must show the number of exits by the time this
        // returns.
        gate.SetActive(true);
        _letter = &MakeLetter('a', 1);
    }
    /// A letter standing far from the gate, handed to the zone by hand.
    Letter& NewLetter(float x = 20.0f)
    {
        Letter& letter = PlaceLetter(*_letter, {x, 20.0f, 0.0f});
        // Registering the letter is what keeps Copies from counting it, so letters placed in any
        // other way would be taken for copies.
        _originals.push_back(&letter);
        return letter;
    }
    // Calls the trigger callback itself, so the letter needs neither to move nor to touch the
    // zone.
    void Enter(Letter& letter) { _listener->OnTriggerEnter2D(ColliderOf(letter)); }
    /// Letters that are neither placed by the test nor the probe: the gate's copies.
    std::vector<Letter*> Copies() const
    {
        std::vector<Letter*> copies;
        for (Letter* l : FindAll<Letter>())
        {
            if (std::find(_originals.begin(), _originals.end(), l) == _originals.end() && l->Name() != "Probe")
            {
                copies.push_back(l);
            }
        }
        return copies;
    }
    /// Runs to `t`, noting the game time at which the number of copies changed.
    void RunRecordingCopies(float t)
    {
        RunTo(t,
              [this]
              {
                  int n = static_cast<int>(Copies().size());
                  // Only a change in the count is noted, so all copies made for one letter in the
                  // same frame give a single entry.
                  if (n != _lastCount)
                  {
                      _copyTimes.push_back(engine::Time::GameTime());
                      _lastCount = n;
                  }
              });
    }

    engine::Ref<CollisionListener> _listener;
    engine::Ref<LetterMultiplier> _gate;
    engine::Ref<engine::TextRenderer> _label;
    LetterData* _letter = nullptr;
    std::vector<Letter*> _originals;
    std::vector<float> _copyTimes;
    int _lastCount = 0;
};

TEST_F(GateTest, ThreeExitsShowThreeXAndMakeThreeWholeFallingCopies)
{
    BuildGate(3);
    EXPECT_EQ(_label->GetText(), "3x");
    Letter& source = NewLetter();
    // The source gets a smaller scale so that the check for full size can tell whether a copy took
    // over its scale.
    source.GetTransform().SetLocalScale({0.6f, 0.6f, 1.0f});
    Enter(source);
    RunTo(CopyDelay + Slack);
    std::vector<Letter*> copies = Copies();
    ASSERT_EQ(copies.size(), 3u);
    std::vector<float> xs;
    for (Letter* copy : copies)
    {
        EXPECT_EQ(copy->GetTransform().LocalScale(), engine::Vector3::One());
        EXPECT_EQ(copy->LetterData.Get(), _letter);
        auto* body = copy->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->Simulated());
        // The tolerance leaves room for the short fall between the making of a copy and the end of
        // the frame.
        EXPECT_NEAR(copy->GetTransform().Position().y, -3.0f, 0.05f) << "made at the exit point";
        xs.push_back(copy->GetTransform().Position().x);
    }
    // Sorting makes the check independent of the order in which the scene returns the letters.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], -2.0f, 1e-3f);
    EXPECT_NEAR(xs[1], 0.0f, 1e-3f);
    EXPECT_NEAR(xs[2], 2.0f, 1e-3f);
    RunTo(0.5f);
    EXPECT_FALSE(source.GetGameObject().ActiveSelf()) << "the source shrank away";
    EXPECT_LT(Copies()[0]->GetTransform().Position().y, -3.1f) << "the copies fall";
}

TEST_F(GateTest, NoExitsShowZeroXAndTheLetterOnlyShrinksAway)
{
    BuildGate(0);
    EXPECT_EQ(_label->GetText(), "0x");
    Letter& source = NewLetter();
    Enter(source);
    RunTo(0.15f);
    // The letter must be well into its shrinking at 0.15 s, even though there is no exit to copy
    // it to.
    EXPECT_LT(source.GetTransform().LocalScale().x, 0.6f);
    RunTo(1.0f);
    EXPECT_FALSE(source.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(_gate->QueueLength(), 0);
}

TEST_F(GateTest, TwoLettersApartAreCopiedOneAfterTheOther)
{
    BuildGate(2);
    Letter& first = NewLetter(20.0f);
    Letter& second = NewLetter(30.0f);
    Enter(first);
    RunTo(0.05f);
    const float secondAt = engine::Time::GameTime();
    Enter(second);
    RunRecordingCopies(1.5f);
    ASSERT_EQ(_copyTimes.size(), 2u);
    EXPECT_NEAR(_copyTimes[0], secondAt + CopyDelay, Slack) << "the second letter restarted the wait";
    // With the second entry at about 0.05 s, the first copies are due near 0.18 s and the second
    // ones at 0.18 + 0.3 + 0.13 = 0.61 s.
    EXPECT_NEAR(_copyTimes[1], secondAt + CopyDelay + WaitDelay + CopyDelay, Slack);
    EXPECT_EQ(Copies().size(), 4u);
}

TEST_F(GateTest, TheSameLetterReportedTwiceIsCopiedOnce)
{
    BuildGate(2);
    Letter& source = NewLetter();
    Enter(source);
    Frames(2);
    // This report arrives while the letter is still waiting for its copies, so it must not be
    // queued a second time.
    Enter(source);
    RunTo(0.3f);
    // Reported again after its copies were made, while it still shrinks: no second copy.
    Enter(source);
    RunTo(1.5f);
    EXPECT_EQ(Copies().size(), 2u);
}

TEST_F(GateTest, ThreeLettersTogetherTurnEveryExitThreeQuarters)
{
    BuildGate(2);
    for (float x : {20.0f, 25.0f, 30.0f})
    {
        Enter(NewLetter(x));
    }
    // Long enough for the whole queue: with 0.43 s between letters, the copies are due at about
    // 0.13, 0.56 and 0.99 s.
    RunTo(3.0f);
    EXPECT_EQ(Copies().size(), 6u);
    engine::Transform& exits = *_gate->GetTransform().Find("Exits");
    for (int i = 0; i < exits.ChildCount(); ++i)
    {
        // Three quarter turns clockwise from 0: -270, which reads as 90.
        float z = exits.GetChild(i)->EulerAngles().z;
        // The remainder ignores full turns, so 90 and -270 both give a difference of 0.
        EXPECT_NEAR(std::remainder(z - 90.0f, 360.0f), 0.0f, 0.5f) << "exit " << i << " at " << z;
    }
}

TEST_F(GateTest, ZoneClosesAfterAQuietSpellAndALaterLetterFallsThrough)
{
    BuildGate(2, 2.0f);
    Enter(NewLetter(20.0f));
    EXPECT_TRUE(_listener->IsOpen());
    RunTo(1.5f);
    Enter(NewLetter(30.0f));
    // The second entry at 1.5 s starts the 2 s timer again, which moves the closing from 2.0 s to
    // 3.5 s. The checks sit one slack before and after that moment.
    RunTo(3.5f - Slack);
    EXPECT_TRUE(_listener->IsOpen()) << "the second letter pushed the closing back";
    RunTo(3.5f + Slack);
    EXPECT_FALSE(_listener->IsOpen());
    RunTo(4.0f);
    // Counted after the earlier copies are done, so any later increase must come from the letter
    // that falls now.
    const std::size_t before = Copies().size();
    // A real falling letter now passes the closed zone.
    Letter& late = NewLetter(0.0f);
    // Placed straight above the zone, so that it has to pass through it on its way down.
    late.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    late.ActivatePhysics();
    RunTo(5.5f);
    EXPECT_LT(late.GetTransform().Position().y, -1.0f) << "it fell past the zone";
    EXPECT_TRUE(late.GetGameObject().ActiveSelf());
    EXPECT_EQ(late.GetTransform().LocalScale(), engine::Vector3::One());
    EXPECT_EQ(Copies().size(), before);
}

TEST_F(GateTest, AGateNoLetterReachesStaysOpen)
{
    BuildGate(2, 0.5f);
    // Four times the timer passes without an entry, which shows that the countdown begins with the
    // first letter and not when the gate wakes.
    RunTo(2.0f);
    EXPECT_TRUE(_listener->IsOpen());
}

TEST_F(GateTest, AFallingLetterThroughTheOpenZoneIsMultiplied)
{
    BuildGate(3);
    Letter& falling = NewLetter(0.0f);
    falling.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    // From here physics brings the letter into the zone, so the collision path is tested without
    // the direct call to the listener.
    falling.ActivatePhysics();
    RunTo(2.0f);
    EXPECT_FALSE(falling.GetGameObject().ActiveSelf());
    EXPECT_EQ(Copies().size(), 3u);
}

} // namespace
} // namespace game::test
