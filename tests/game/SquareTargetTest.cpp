/*
 * Drives square targets through contact, re-arming and level change, and checks where their pieces
 * stand, which set is shown and which events are raised. BuildTarget assembles a target in code,
 * with no animation, with the bobbing squares or with the coloured and gray sprites. The tests
 * call the trigger handlers by hand, step the clock with RunTo and measure with Out. RunTo takes a
 * point in time, not a duration. The last fixture runs one knock-out test over both animated looks
 * and picks the sounds out of the trace.
 */
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/Actions.h"
#include "game/targets/KnockOut.h"
#include "game/targets/Objective.h"
#include "game/targets/ObjectiveSpriteActivator.h"
#include "game/targets/ObjectivesParent.h"
#include "game/targets/SquareObjectiveAnimation.h"
#include "tests/game/MechanicsFixture.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game::test
{
namespace
{

// Given to the animations as _offset and used again as the expected height of the bob, so the
// setup and the checks cannot drift apart.
constexpr float Offset = 0.2f;
const engine::Vector3 Centre{3.0f, 1.0f, 0.0f};

enum class Look
{
    None,
    Square,
    Sprites
};

/// Square targets built in code: a trigger zone with an Objective, its three pieces (and
/// their gray twins), a burst, and the animation the test asks for.
class SquareTargetTest : public MechanicsFixture
{
protected:
    void SetUp() override { LoadEmptyScene(); }

    // A later call overwrites _up, _right, _left and _burst, so they name the latest target built.
    // The tests with several targets therefore use Look::None and check the returned Objective
    // references instead. With particle false, _burst is null and the animation is given a null
    // burst.
    Objective& BuildTarget(Look look, engine::Transform* parent = nullptr, bool particle = true)
    {
        engine::GameObject& target = engine::GameObject::Create("Target", parent);
        // The target stays inactive while its components are added and wired, and is switched on
        // as a whole at the end.
        target.SetActive(false);
        target.GetTransform().SetPosition(Centre);
        auto& zone = target.AddComponent<engine::BoxCollider2D>();
        zone.SetIsTrigger(true);
        zone.SetSize({1.5f, 1.5f});
        auto& objective = target.AddComponent<Objective>();
        auto piece = [&](const std::string& name, engine::Vector3 at) -> engine::Transform*
        {
            engine::GameObject& p = engine::GameObject::Create(name, &target.GetTransform());
            // The place is relative to the target: with Centre at (3, 1, 0), the Up piece stands
            // at (3, 1.5, 0).
            p.GetTransform().SetLocalPosition(at);
            return &p.GetTransform();
        };
        const engine::Vector3 up{0.0f, 0.5f, 0.0f}, right{0.5f, 0.0f, 0.0f}, left{-0.5f, 0.0f, 0.0f};
        _up = piece("Up", up);
        _right = piece("Right", right);
        _left = piece("Left", left);
        auto* burst =
            particle
                ? &engine::GameObject::Create("Burst", &target.GetTransform()).AddComponent<engine::ParticleSystem>()
                : nullptr;
        _burst = burst;
        if (look == Look::Square)
        {
            auto& anim = target.AddComponent<SquareObjectiveAnimation>();
            _fields.SetRef(anim, "_upSide", _up);
            _fields.SetRef(anim, "_rightSide", _right);
            _fields.SetRef(anim, "_leftSide", _left);
            _fields.Set(anim, "_offset", Offset);
            _fields.SetRef(anim, "_destroyParticle", burst);
        }
        else if (look == Look::Sprites)
        {
            // The gray twins start exactly where the coloured pieces do; the re-arming test
            // compares the two positions for equality.
            _upGray = piece("UpGray", up);
            _rightGray = piece("RightGray", right);
            _leftGray = piece("LeftGray", left);
            auto& anim = target.AddComponent<ObjectiveSpriteActivator>();
            _fields.SetRef(anim, "_upSide", _up);
            _fields.SetRef(anim, "_rightSide", _right);
            _fields.SetRef(anim, "_leftSide", _left);
            _fields.SetRef(anim, "_upSideGray", _upGray);
            _fields.SetRef(anim, "_rightSideGray", _rightGray);
            _fields.SetRef(anim, "_leftSideGray", _leftGray);
            _fields.Set(anim, "_offset", Offset);
            _fields.SetRef(anim, "_destroyParticle", burst);
            _activator = &anim;
        }
        target.SetActive(true);
        // Watched only after activation, and under the same name for each target, so a count adds
        // up the contacts of the targets a test has built.
        _events.Watch(objective.OnContact, "OnContact");
        _events.Watch(objective.OnReload, "OnReload");
        return objective;
    }
    /// A body's collider: a letter, or a plain body.
    engine::Collider2D& Body() { return *Block("Stone").GetComponent<engine::Collider2D>(); }
    // The letter is placed well away from Centre, so that the contacts are the ones a test makes
    // by hand.
    engine::Collider2D& LetterBody() { return ColliderOf(PlaceLetter(MakeLetter('a', 1), {20.0f, 20.0f, 0.0f})); }
    /// How far each piece stands out from its place at creation: up along +y, right +x, left -x.
    std::array<float, 3> Out() const
    {
        // Zero means a piece is at home, and outward is positive for all three. Up starts at y =
        // 1.5, so at y = 1.7 it is 0.2 out; Left starts at x = 2.5, so the subtraction is turned
        // round and x = 2.3 is also 0.2 out.
        return {_up->Position().y - (Centre.y + 0.5f), _right->Position().x - (Centre.x + 0.5f),
                (Centre.x - 0.5f) - _left->Position().x};
    }
    bool ColouredShown() const { return _up->GetGameObject().ActiveSelf(); }
    bool GrayShown() const { return _upGray->GetGameObject().ActiveSelf(); }

    engine::Transform *_up = nullptr, *_right = nullptr, *_left = nullptr;
    // These three and _activator stay null unless the target was built with Look::Sprites, so
    // GrayShown needs that look.
    engine::Transform *_upGray = nullptr, *_rightGray = nullptr, *_leftGray = nullptr;
    engine::ParticleSystem* _burst = nullptr;
    ObjectiveSpriteActivator* _activator = nullptr;
};

// The three pieces are expected to be equally far out, so one number serves for them all; the
// message names the piece that differs.
void ExpectOut(const std::array<float, 3>& out, float expected, float tolerance, const char* when)
{
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        EXPECT_NEAR(out[i], expected, tolerance) << "piece " << i << " " << when;
    }
}

// ---------------------------------------------------------------------------------------------
// Objective and ObjectivesParent.

TEST_F(SquareTargetTest, EveryBodyEnteringRaisesAContactAndAColliderWithoutABodyNone)
{
    Objective& objective = BuildTarget(Look::None);
    // A collider on a child of a body: the body is not on the collider's own object.
    engine::GameObject& holder = Block("Holder");
    engine::GameObject& child = engine::GameObject::Create("Child", &holder.GetTransform());
    objective.OnTriggerEnter2D(child.AddComponent<engine::BoxCollider2D>());
    EXPECT_EQ(_events.Count("OnContact"), 0);
    EXPECT_FALSE(objective.IsTriggered());

    engine::Collider2D& first = LetterBody();
    objective.OnTriggerEnter2D(first);
    objective.OnTriggerEnter2D(Body());
    // The same body enters a second time and is counted again: two bodies give three entries.
    objective.OnTriggerEnter2D(first);
    EXPECT_EQ(_events.Count("OnContact"), 3) << "no guard against repeats";
    EXPECT_TRUE(objective.IsTriggered());
    EXPECT_EQ(objective.CollidedBodyCount(), 3);
}

TEST_F(SquareTargetTest, LeavingStrikesTheBodyOnlyForASameTimeObject)
{
    for (bool sameTime : {false, true})
    {
        Objective& objective = BuildTarget(Look::None);
        _fields.Set(objective, "_isSameTimeObject", sameTime);
        engine::Collider2D& body = Body();
        objective.OnTriggerEnter2D(body);
        // Without the flag the body stays on the count after leaving, which gives 1; with it the
        // exit takes the body off again, which gives 0.
        objective.OnTriggerExit2D(body);
        EXPECT_EQ(objective.CollidedBodyCount(), sameTime ? 0 : 1) << sameTime;
    }
}

TEST_F(SquareTargetTest, TheLevelChangeRaisesOneContactPerObjectiveArmedOrNot)
{
    engine::GameObject& group = engine::GameObject::Create("Group");
    Objective& armed = BuildTarget(Look::None, &group.GetTransform());
    Objective& triggered = BuildTarget(Look::None, &group.GetTransform());
    triggered.OnTriggerEnter2D(Body());
    // Drops the contact that the body has just raised, so the 2 below comes from the level change
    // alone, one for each objective.
    _events.Clear();
    Actions::OnLevelChanging.Raise();
    EXPECT_EQ(_events.Count("OnContact"), 2);
    EXPECT_FALSE(armed.IsTriggered()) << "the state is left as it was";
    EXPECT_TRUE(triggered.IsTriggered());
}

TEST_F(SquareTargetTest, TypingReArmsOnlyTriggeredChildren)
{
    engine::GameObject& group = engine::GameObject::Create("Group");
    group.AddComponent<ObjectivesParent>();
    Objective& first = BuildTarget(Look::None, &group.GetTransform());
    // A second child that is never triggered. With it in the group, the count of 1 further down
    // shows that untouched children are passed over.
    BuildTarget(Look::None, &group.GetTransform());
    Actions::OnTypeState.Raise();
    EXPECT_EQ(_events.Count("OnReload"), 0) << "nothing was triggered";

    first.OnTriggerEnter2D(Body());
    Actions::OnTypeState.Raise();
    EXPECT_EQ(_events.Count("OnReload"), 1);
    EXPECT_FALSE(first.IsTriggered());
}

TEST_F(SquareTargetTest, TheParentGathersItsChildrenOnlyWhenTheirNumberChanges)
{
    engine::GameObject& group = engine::GameObject::Create("Group");
    group.AddComponent<ObjectivesParent>();
    Objective& a = BuildTarget(Look::None, &group.GetTransform());
    Objective& b = BuildTarget(Look::None, &group.GetTransform());
    Actions::OnTypeState.Raise(); // gathers a and b

    // Same count, other members: b moves out, c comes in. The list still names a and b.
    Objective& c = BuildTarget(Look::None);
    // Nothing is raised between the two moves, so the group has two children at both raises, first
    // a and b, then a and c. That equal number is why the parent keeps its old list.
    b.GetTransform().SetParent(nullptr);
    c.GetTransform().SetParent(&group.GetTransform());
    for (Objective* o : {&a, &b, &c})
    {
        o->OnTriggerEnter2D(Body());
    }
    Actions::OnTypeState.Raise();
    EXPECT_FALSE(a.IsTriggered());
    EXPECT_FALSE(b.IsTriggered()) << "re-armed from the kept list";
    EXPECT_TRUE(c.IsTriggered()) << "not in the kept list";

    // One more child changes the count: the list is gathered anew.
    engine::GameObject::Create("Plain", &group.GetTransform());
    // The plain child has no Objective, yet it takes the number of children from 2 to 3, and that
    // is enough. The new list holds a and c, so c is re-armed, while b, no longer a child, stays
    // triggered.
    b.OnTriggerEnter2D(Body());
    Actions::OnTypeState.Raise();
    EXPECT_FALSE(c.IsTriggered());
    EXPECT_TRUE(b.IsTriggered());
}

// ---------------------------------------------------------------------------------------------
// SquareObjectiveAnimation.

TEST_F(SquareTargetTest, PiecesBobFromTheStart)
{
    BuildTarget(Look::Square);
    // One way of the bob takes 0.6 s, so the pieces are fully out at 0.6 and home again at 1.2.
    RunTo(0.6f);
    ExpectOut(Out(), Offset, 0.01f, "at the top of the bob");
    RunTo(1.2f);
    ExpectOut(Out(), 0.0f, 0.01f, "back");
}

TEST_F(SquareTargetTest, TwoContactsApartBlowThePiecesSixtyOut)
{
    Objective& objective = BuildTarget(Look::Square);
    // Stops halfway up the bob, so that the contact finds the pieces away from home and the flight
    // has to start from there.
    RunTo(0.3f);
    objective.OnTriggerEnter2D(Body());
    EXPECT_TRUE(_burst->IsPlaying());
    // No time has passed since the contact, so this is still the place where the bob left the
    // pieces. One piece is enough, as they move out equally.
    const float bobbed = Out()[0];
    RunTo(1.5f);
    ExpectOut(Out(), bobbed + 30.0f, 0.01f, "after one contact");
    // The first flight has ended by 1.5 s, so this contact adds its own 30 to the place reached:
    // 30 + 30 = 60 beyond the bobbed place.
    objective.OnTriggerEnter2D(Body());
    RunTo(3.0f);
    ExpectOut(Out(), bobbed + 60.0f, 0.01f, "after two contacts");

    objective.ActivateObjective();
    EXPECT_FALSE(_burst->IsPlaying());
    EXPECT_EQ(_burst->ParticleCount(), 0);
    ExpectOut(Out(), 0.0f, 1e-4f, "re-armed");
    // The target was re-armed at 3.0, so 3.6 is the top of a bob that began afresh from home.
    RunTo(3.6f);
    ExpectOut(Out(), Offset, 0.02f, "bobbing again");
}

TEST_F(SquareTargetTest, ASecondContactWithinTheFirstSecondSendsThemOnFromWhereTheyAre)
{
    Objective& objective = BuildTarget(Look::Square);
    objective.OnTriggerEnter2D(Body());
    RunTo(0.5f);
    // Read in mid-flight. The second contact cuts the first flight short, so the pieces end 30
    // beyond this place and not at 60.
    const float halfway = Out()[1];
    objective.OnTriggerEnter2D(Body());
    RunTo(2.0f);
    ExpectOut(Out(), halfway + 30.0f, 0.05f, "30 on from where the second contact found them");
}

TEST_F(SquareTargetTest, WithoutABurstItStillBlowsApartAndReArms)
{
    Objective& objective = BuildTarget(Look::Square, nullptr, false);
    // The contact comes before any time has run, so the pieces start from home and the expected
    // distance is a plain 30.
    objective.OnTriggerEnter2D(Body());
    RunTo(1.5f);
    ExpectOut(Out(), 30.0f, 0.01f, "blown apart");
    objective.ActivateObjective();
    ExpectOut(Out(), 0.0f, 1e-4f, "re-armed");
}

// ---------------------------------------------------------------------------------------------
// ObjectiveSpriteActivator.

TEST_F(SquareTargetTest, ALetterShowsTheColourAPlainBodyTheGray)
{
    Objective& objective = BuildTarget(Look::Sprites);
    engine::Collider2D& stone = Body();
    objective.OnTriggerEnter2D(stone);
    // The activator is handed the collider as well, because the test calls the handlers itself and
    // the objective's call does not stand in for the activator's.
    _activator->OnTriggerEnter2D(stone);
    EXPECT_TRUE(GrayShown());
    EXPECT_FALSE(ColouredShown());

    // Already triggered: a letter still brings the colour, and the pieces bob.
    engine::Collider2D& letter = LetterBody();
    objective.OnTriggerEnter2D(letter);
    _activator->OnTriggerEnter2D(letter);
    EXPECT_TRUE(ColouredShown());
    EXPECT_FALSE(GrayShown());
    // The letter arrived at time 0, so 0.6 is the top of the bob it started.
    RunTo(0.6f);
    ExpectOut(Out(), Offset, 0.01f, "bobbing");
}

TEST_F(SquareTargetTest, ReArmingStillsThePiecesWhereTheyAreAndTheNextContactRestoresThem)
{
    Objective& objective = BuildTarget(Look::Sprites);
    objective.OnTriggerEnter2D(Body());
    RunTo(0.3f);
    objective.ActivateObjective();
    EXPECT_TRUE(GrayShown());
    const float stopped = Out()[0];
    // Makes sure that the pieces really were away from home when they stopped; otherwise the
    // checks for staying put and for being restored would prove nothing.
    EXPECT_GT(stopped, 0.05f);
    RunTo(1.0f);
    ExpectOut(Out(), stopped, 1e-4f, "stopped where the bob took them");

    // No time runs between this contact and the checks, so they see the pieces put back home
    // before the new bob moves them.
    objective.OnTriggerEnter2D(Body());
    ExpectOut(Out(), 0.0f, 1e-4f, "restored before bobbing");
    EXPECT_EQ(_upGray->Position(), _up->Position()) << "the twin goes with it";
}

// The coloured pieces fly apart hidden, beside their bobbing: what shows is the burst and gray.
TEST_F(SquareTargetTest, TheLevelChangeShowsTheBurstAndTheGraySet)
{
    BuildTarget(Look::Sprites);
    // No collider is handed to the activator here, and the gray set is the one expected to show.
    Actions::OnLevelChanging.Raise();
    EXPECT_TRUE(_burst->IsPlaying());
    EXPECT_TRUE(GrayShown());
    EXPECT_FALSE(ColouredShown());
    RunTo(1.5f);
    EXPECT_FALSE(ColouredShown());
    EXPECT_NEAR(_upGray->Position().y, Centre.y + 0.5f, 1e-4f) << "the gray set stays";
}

// ---------------------------------------------------------------------------------------------
// The knock-out of either look: what a figure's knock-out gives, through the same code.

class SquareKnockOutTest : public SquareTargetTest, public ::testing::WithParamInterface<Look>
{
protected:
    void SetUp() override
    {
        // The scene has to be loaded first, since the camera below is created in it.
        SquareTargetTest::SetUp();
        engine::Trace::SetWriter(
            [this](const std::string& line)
            {
                // Each trace line is read as a JSON record. Only the names of sound records are
                // kept, in the order they were played, so other kinds of record do not disturb the
                // comparison.
                auto record = nlohmann::json::parse(line);
                if (record["kind"] == "sound")
                {
                    _sounds.push_back(record["name"].get<std::string>());
                }
            });
        // The knock-out punches the screen, and the punch is read from this camera.
        _camera = &engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    }
    // The writer captures this fixture and is set through a static call, so it is replaced by an
    // empty one before the fixture is destroyed.
    void TearDown() override { engine::Trace::SetWriter({}); }

    std::vector<std::string> _sounds;
    engine::Camera* _camera = nullptr;
};

TEST_P(SquareKnockOutTest, TheFirstBodyIntoTheArmedZoneSoundsShakesAndBursts)
{
    Objective& objective = BuildTarget(GetParam());
    Actions::OnLevelChanging.Raise();
    EXPECT_TRUE(_sounds.empty()) << "the level change blows an untouched target apart without a knock-out";
    // The level change has already started the burst. It is stopped and emptied so that the later
    // IsPlaying check speaks for the body's contact, and the target is re-armed to start from a
    // known state.
    _burst->Stop();
    _burst->Clear();
    objective.ActivateObjective();

    objective.OnTriggerEnter2D(Body());
    EXPECT_EQ(_sounds, std::vector<std::string>{"knockout"});
    EXPECT_TRUE(_burst->IsPlaying());
    // Read straight after the contact, before a frame can let the shake move on.
    float shake = _camera->PunchOffset().Magnitude();
    EXPECT_GT(shake, 0.0f) << "the screen is punched";
    EXPECT_LE(shake, KnockOut::PunchStrength * 1.2f);

    objective.OnTriggerEnter2D(Body());
    // The target is still triggered here, so neither the second body nor the level change may add
    // to the one sound recorded.
    Actions::OnLevelChanging.Raise();
    EXPECT_EQ(_sounds.size(), 1u) << "later bodies and the level change knock nothing out again";

    objective.ActivateObjective();
    objective.OnTriggerEnter2D(Body());
    EXPECT_EQ(_sounds.size(), 2u) << "a re-armed target is knocked out anew";
}

// The names become part of the test names, so they must differ and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Looks, SquareKnockOutTest, ::testing::Values(Look::Square, Look::Sprites),
                         [](const auto& look) { return look.param == Look::Square ? "Square" : "Lit"; });

} // namespace
} // namespace game::test
