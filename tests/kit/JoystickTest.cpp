/*
 * Drives an on-screen joystick with made-up pointer events and checks the direction it publishes,
 * where its ring and knob go, and how a body moves under it. The fixture builds the parts and
 * activates the joystick once they are wired. Most tests run one frame before the first press, so
 * the rest position and radius are recorded, and then call press, drag and release in that order.
 * One test leaves the parts unset to check the error path.
 */
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "kit/input/JoystickMovement.h"
#include "kit/input/PlayerMovementJoystickExample.h"
#include "tests/kit/KitFixture.h"
#include "tests/support/FieldSetter.h"

namespace kit::test
{
namespace
{
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

/// A joystick whose ring (its first child, 200 pixels high) rests at (150, 150), with a knob.
class Joystick : public KitFixture
{
protected:
    Joystick() : _area(GameObject::CreateWith<RectTransform>("Joystick"))
    {
        // Created before the knob so that it is child 0, whose horizontal scale goes into the
        // radius.
        GameObject& ring = GameObject::CreateWith<RectTransform>("Ring", &_area.GetTransform());
        static_cast<RectTransform&>(ring.GetTransform()).SetSizeDelta({200.0f, 200.0f});
        ring.GetTransform().SetPosition({150.0f, 150.0f, 0.0f});
        GameObject& knob = GameObject::CreateWith<RectTransform>("Knob", &_area.GetTransform());
        knob.GetTransform().SetPosition({150.0f, 150.0f, 0.0f});
        // Inactive while the parts are assigned, so the joystick is first activated with both in
        // place.
        _area.SetActive(false);
        _joystick = &_area.AddComponent<JoystickMovement>();
        testing_support::FieldSetter fields;
        fields.SetRef(*_joystick, "outerJoystick", &ring);
        fields.SetRef(*_joystick, "innerJoystick", &knob);
        _area.SetActive(true);
    }

    static engine::PointerEventData At(Vector2 position)
    {
        engine::PointerEventData data;
        data.Position = position;
        return data;
    }
    Vector3 Knob() const { return _joystick->InnerJoystick()->GetTransform().Position(); }
    Vector3 Ring() const { return _joystick->OuterJoystick()->GetTransform().Position(); }

    GameObject& _area;
    JoystickMovement* _joystick = nullptr;
};

TEST_F(Joystick, RecordsItsRestingPlaceAndRadiusBeforeTheFirstFrame)
{
    EXPECT_EQ(JoystickMovement::Instance.Get(), _joystick);
    // Changed after activation and still reflected in the radius, 200 x 1.5 / 2 = 150, so the
    // measuring happens later than activation. The vertical scale stays at 1, which shows that the
    // horizontal one is used.
    _area.GetTransform().GetChild(0)->SetLocalScale({1.5f, 1.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(_joystick->JoystickOriginalPos(), (Vector2{150.0f, 150.0f}));
    EXPECT_FLOAT_EQ(_joystick->JoystickRadius(), 150.0f) << "ring height x first child's horizontal scale / 2";
}

TEST_F(Joystick, JumpsToThePressAndStaysIdleUntilDragged)
{
    // Gives the joystick its start-up frame, so its rest position is taken before the press moves
    // the ring.
    Frames(1);
    _joystick->OnPointerDown(At({300.0f, 400.0f}));
    EXPECT_TRUE(Near(Knob(), {300.0f, 400.0f, 0.0f}));
    EXPECT_TRUE(Near(Ring(), {300.0f, 400.0f, 0.0f}));
    EXPECT_EQ(_joystick->JoystickTouchPos(), (Vector2{300.0f, 400.0f}));
    EXPECT_FALSE(_joystick->IsMoving());
}

struct DragCase
{
    const char* name;
    Vector2 dragTo; // from a press at (300, 400), radius 100
    Vector2 direction;
    Vector3 knob;
};

// Builds on the Joystick fixture and adds just the parameter, so the rows share its 200-pixel ring
// and therefore a radius of 100.
class JoystickDrag : public Joystick, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(JoystickDrag, PublishesTheUnitDirectionAndKeepsTheKnobWithinTheRing)
{
    const DragCase& c = GetParam();
    Frames(1);
    _joystick->OnPointerDown(At({300.0f, 400.0f}));
    _joystick->OnDrag(At(c.dragTo));
    EXPECT_TRUE(Near(_joystick->joystickVector, c.direction, 1e-5f));
    EXPECT_TRUE(Near(Knob(), c.knob, 1e-3f));
    EXPECT_TRUE(Near(Ring(), {300.0f, 400.0f, 0.0f})) << "the ring stays where the press began";
    // A zero direction is the idle state, so the two must agree in each row.
    EXPECT_EQ(_joystick->IsMoving(), c.direction != Vector2{});
}

// The long drag is (300, 400) from the press, 500 long. Its direction is (0.6, 0.8) and the knob
// stops 100 along it, at (360, 480). The tiny drag uses 1/32 of a pixel, which a float holds
// exactly at this height; it still gives length one, so the direction does not tell how far the
// knob was pulled.
INSTANTIATE_TEST_SUITE_P(
    JoystickMovement, JoystickDrag,
    ::testing::Values(
        DragCase{"ShortDragPutsTheKnobUnderThePointer", {330.0f, 440.0f}, {0.6f, 0.8f}, {330.0f, 440.0f, 0.0f}},
        DragCase{"LongDragStopsTheKnobOnTheRing", {600.0f, 800.0f}, {0.6f, 0.8f}, {360.0f, 480.0f, 0.0f}},
        DragCase{"ExactlyTheRadius", {300.0f, 300.0f}, {0.0f, -1.0f}, {300.0f, 300.0f, 0.0f}},
        DragCase{"TinyDragStillHasLengthOne", {300.0f, 400.03125f}, {0.0f, 1.0f}, {300.0f, 400.03125f, 0.0f}},
        DragCase{"BackToTheCentreIsIdle", {300.0f, 400.0f}, {0.0f, 0.0f}, {300.0f, 400.0f, 0.0f}}),
    CaseName{});

TEST_F(Joystick, ReleaseReturnsToWhereTheRingRestedAtStartUp)
{
    Frames(1);
    _joystick->OnPointerDown(At({300.0f, 400.0f}));
    _joystick->OnDrag(At({350.0f, 400.0f}));
    _joystick->OnPointerUp(At({350.0f, 400.0f}));
    // A second press at another place shows that the rest position is not replaced by the place of
    // an earlier press: the final release still goes back to (150, 150).
    _joystick->OnPointerDown(At({100.0f, 500.0f}));
    _joystick->OnDrag(At({100.0f, 560.0f}));
    _joystick->OnPointerUp(At({100.0f, 560.0f}));
    EXPECT_EQ(_joystick->joystickVector, Vector2{});
    EXPECT_FALSE(_joystick->IsMoving());
    EXPECT_TRUE(Near(Knob(), {150.0f, 150.0f, 0.0f}));
    EXPECT_TRUE(Near(Ring(), {150.0f, 150.0f, 0.0f}));
}

TEST_F(Joystick, DrivesABodyRelativeToTheCameraHeadingAndStopsOnRelease)
{
    GameObject& camera = Make("Camera");
    camera.AddComponent<engine::Camera>();
    // Turned so that screen up and world forward differ; a body that ignored the camera would move
    // along z.
    camera.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject& player = Make("Player");
    auto& body = player.AddComponent<engine::Rigidbody>();
    player.AddComponent<PlayerMovementJoystickExample>();
    Frames(1);

    _joystick->OnPointerDown(At({300.0f, 400.0f}));
    _joystick->OnDrag(At({300.0f, 480.0f})); // straight up the screen
    Frames(60);
    // Up under a camera turned 90 degrees is world +x, at one unit per second.
    EXPECT_TRUE(Near(body.Velocity(), {1.0f, 0.0f, 0.0f}, 1e-4f));
    // Sixty frames at one unit per second is about one unit; the tolerance leaves room for a few
    // frames of start-up.
    EXPECT_NEAR(player.GetTransform().Position().x, 1.0f, 0.05f);
    // The player also turns to face the way it moves: its forward axis now points along x.
    EXPECT_TRUE(Near(player.GetTransform().Rotation() * Vector3{0, 0, 1}, {1.0f, 0.0f, 0.0f}, 1e-4f));

    _joystick->OnPointerUp(At({300.0f, 480.0f}));
    // One frame lets the player read the released joystick and clear the body's velocity.
    Frames(1);
    EXPECT_EQ(body.Velocity(), Vector3::Zero());
    float stoppedAt = player.GetTransform().Position().x;
    Frames(30);
    EXPECT_FLOAT_EQ(player.GetTransform().Position().x, stoppedAt);
}

TEST_F(KitFixture, AJoystickWithoutItsPartsSaysSoAndIgnoresThePointer)
{
    GameObject& area = GameObject::CreateWith<RectTransform>("Joystick");
    auto& joystick = area.AddComponent<JoystickMovement>();
    Frames(1);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "needs its innerJoystick and outerJoystick"));
    engine::PointerEventData data;
    data.Position = {10.0f, 10.0f};
    // These calls have no expectations after them; the test passes if they return without using
    // the unset parts.
    joystick.OnPointerDown(data);
    joystick.OnDrag(data);
    joystick.OnPointerUp(data);
}

} // namespace
} // namespace kit::test
