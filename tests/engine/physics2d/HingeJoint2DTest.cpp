/*
 * Checks that a hinge holds a bar at its anchor, to the world or to another body, that it respects
 * angle limits, and that it lets go and forms again as bodies vanish and return. Bars come from
 * one helper that hinges them at the left end, so a bar centred at (1, 5) pivots at (0, 5).
 */
#include "engine/physics2d/HingeJoint2D.h"

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace engine::test
{
namespace
{

class HingeTest : public PhysicsFixture
{
protected:
    /// A 2 m long, 0.2 m thick bar centred at `centre`, hinged at its left end.
    HingeJoint2D& Bar(const std::string& name, Vector2 centre, Rigidbody2D* connectedTo)
    {
        GameObject& bar = MakeBox(name, centre, {2.0f, 0.2f});
        auto& hinge = bar.AddComponent<HingeJoint2D>();
        // The anchor is in the bar's own space: half its 2 m length to the left of its centre.
        hinge.SetAnchor({-1.0f, 0.0f});
        hinge.SetConnectedBody(connectedTo);
        return hinge;
    }
};

TEST_F(HingeTest, PinnedToTheWorldSwingsAboutTheAnchor)
{
    HingeJoint2D& hinge = Bar("Bar", {1.0f, 5.0f}, nullptr);
    GameObject& bar = hinge.GetGameObject();
    RunSeconds(0.5f);
    ASSERT_TRUE(hinge.IsConnected());
    RunSeconds(1.5f);
    EXPECT_TRUE(Near(hinge.WorldAnchor(), {0.0f, 5.0f}, 0.01f));
    // The centre stays half a bar length from the pivot however far the bar has swung.
    EXPECT_NEAR(Vector2::Distance(bar.GetTransform().Position().XY(), {0.0f, 5.0f}), 1.0f, 0.01f);
    EXPECT_LT(Y(bar), 4.9f) << "it swung down";
}

TEST_F(HingeTest, KeepsTwoBodiesTogether)
{
    HingeJoint2D& upper = Bar("Upper", {1.0f, 5.0f}, nullptr);
    HingeJoint2D& lower = Bar("Lower", {3.0f, 5.0f}, upper.GetGameObject().GetComponent<Rigidbody2D>());
    // A push upwards sets the chain moving, so the joint is checked under load and not only while
    // hanging.
    lower.GetGameObject().GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 3.0f});
    for (int i = 0; i < 6; ++i)
    {
        RunSeconds(0.5f);
        ASSERT_TRUE(lower.IsConnected());
        EXPECT_TRUE(Near(lower.WorldAnchor(), lower.ConnectedWorldAnchor(), 0.02f)) << "at " << (i + 1) * 0.5f << " s";
        // The lower bar's pivot is the upper bar's free end.
        Transform& upperT = upper.GetGameObject().GetTransform();
        EXPECT_TRUE(Near(lower.WorldAnchor(), upperT.TransformPoint(Vector3{1.0f, 0.0f}).XY(), 0.02f));
    }
}

TEST_F(HingeTest, LimitsBoundTheAngleOfThisBodyToTheConnectedOne)
{
    HingeJoint2D& hinge = Bar("Bar", {1.0f, 5.0f}, nullptr);
    hinge.SetUseLimits(true);
    hinge.SetLowerAngle(-30.0f);
    hinge.SetUpperAngle(5.0f);
    // The bar starts level at 0°, inside the range of -30 to 5, and clockwise counts as negative.
    RunSeconds(2.0f);
    // Gravity turns the bar clockwise until the lower limit holds it.
    EXPECT_NEAR(AngleDegrees(hinge.GetGameObject()), -30.0f, 1.5f);
}

TEST_F(HingeTest, ReformsWhenItsBodyComesBack)
{
    HingeJoint2D& upper = Bar("Upper", {1.0f, 5.0f}, nullptr);
    auto& upperBody = *upper.GetGameObject().GetComponent<Rigidbody2D>();
    HingeJoint2D& lower = Bar("Lower", {3.0f, 5.0f}, &upperBody);
    StepWorld(1);
    ASSERT_TRUE(lower.IsConnected());

    upperBody.SetEnabled(false);
    EXPECT_FALSE(lower.IsConnected());
    // This body carries the upper hinge and is the connected body of the lower one, so both let go
    // at once. Forming again takes a step.
    EXPECT_FALSE(upper.IsConnected());
    StepWorld(1);
    EXPECT_FALSE(lower.IsConnected()) << "waits for its connected body";

    upperBody.SetEnabled(true);
    StepWorld(1);
    EXPECT_TRUE(lower.IsConnected());
    EXPECT_TRUE(upper.IsConnected());

    Ref<GameObject> upperObject = upper.GetGameObject();
    GameObject::Destroy(upper.GetGameObject());
    RunSeconds(0.5f);
    EXPECT_FALSE(upperObject);
    EXPECT_FALSE(lower.IsConnected());
}

TEST_F(HingeTest, WithoutABodyOnItsObjectReportsAnError)
{
    LogCapture log;
    GameObject& loose = GameObject::Create("Loose");
    auto& hinge = loose.AddComponent<HingeJoint2D>();
    RunSeconds(0.5f);
    EXPECT_FALSE(hinge.IsConnected());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "HingeJoint2D on 'Loose' needs a Rigidbody2D"));
    // Half a second holds about thirty steps, so an error raised in each of them would show in
    // this count.
    EXPECT_EQ(log.Lines().size(), 1u) << "reported once, not every step";
}

} // namespace
} // namespace engine::test
