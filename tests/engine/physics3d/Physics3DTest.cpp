/*
 * Steps the 3D physics world by hand and checks movement, gravity, trigger reports, collider
 * bounds and type registration. The fixture owns a Runtime and takes the world from it; MakeCube
 * builds the objects and StepWorld advances them by fixed steps without running whole frames.
 * TriggerRecorder sits beside a collider and logs which objects entered, so the tests can compare
 * the reports after stepping. Its optional action lets a test change objects from inside the hook.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/RegisterPhysics3DTypes.h"
#include "engine/physics3d/Rigidbody.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::test
{
namespace
{
constexpr float Step = Time::FixedDeltaTime;
// Has to agree with Time::FixedDeltaTime: the tests treat this many steps as one second, so a
// speed of 1 should move a body by 1 unit.
constexpr int StepsPerSecond = 60;

/// Records OnTriggerEnter as "<other object>" and may run an action in the hook.
class TriggerRecorder : public Component
{
public:
    std::vector<std::string> Entered;
    // Empty by default, in which case the hook only records.
    std::function<void(Collider&)> Action;

    void OnTriggerEnter(Collider& other) override
    {
        // The name is stored before the action runs, so the entry is logged whatever the action
        // does to the other object.
        Entered.push_back(other.GetGameObject().Name());
        if (Action)
        {
            Action(other);
        }
    }
};

class Physics3DFixture : public ::testing::Test
{
protected:
    Physics3DWorld& World() { return _runtime.System<Physics3DWorld>(); }
    void StepWorld(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            World().FixedStep(Step);
        }
    }
    // Makes a cube with a collider and, if body is set, a Rigidbody. The collider keeps its
    // default size of 1, so two unscaled cubes on one axis overlap while their centres are less
    // than 1 apart.
    GameObject& MakeCube(const std::string& name, Vector3 position, bool body, bool trigger)
    {
        GameObject& cube = GameObject::Create(name);
        cube.GetTransform().SetPosition(position);
        if (body)
        {
            cube.AddComponent<Rigidbody>();
        }
        cube.AddComponent<BoxCollider>().SetIsTrigger(trigger);
        return cube;
    }

    // googletest builds a new fixture for each test, so every test has its own Runtime and no
    // bodies or overlaps carry over.
    Runtime _runtime;
};

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-4f)
{
    // Each axis is compared by itself, so the tolerance is not a distance. A NaN makes its
    // comparison false and ends in the failure below, which prints both vectors.
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

TEST_F(Physics3DFixture, VelocityMovesTheTransformEachStep)
{
    GameObject& mover = MakeCube("Mover", {1.0f, 0.0f, 0.0f}, true, false);
    GameObject& held = MakeCube("Held", {0.0f, 0.0f, 0.0f}, true, false);
    mover.GetComponent<Rigidbody>()->SetVelocity({1.0f, 0.0f, 2.0f});
    held.GetComponent<Rigidbody>()->SetVelocity({1.0f, 0.0f, 2.0f});
    // Held has the same velocity as Mover but is kinematic, so it must stay at the origin. Mover
    // goes from x = 1 to 2 and from z = 0 to 2 in the same second.
    held.GetComponent<Rigidbody>()->SetIsKinematic(true);
    StepWorld(StepsPerSecond);
    EXPECT_TRUE(Near(mover.GetTransform().Position(), {2.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(Near(held.GetTransform().Position(), {0.0f, 0.0f, 0.0f}));

    // Clearing the velocity must stop the body at once; ten more steps leave it where it was.
    mover.GetComponent<Rigidbody>()->SetVelocity({});
    StepWorld(10);
    EXPECT_TRUE(Near(mover.GetTransform().Position(), {2.0f, 0.0f, 2.0f}));
}

TEST_F(Physics3DFixture, GravityActsOnlyWhenAsked)
{
    GameObject& faller = MakeCube("Faller", {}, true, false);
    faller.GetComponent<Rigidbody>()->SetUseGravity(true);
    // Never asks for gravity, so its unchanged height shows that gravity is off by default.
    GameObject& floater = MakeCube("Floater", {}, true, false);
    // For 60 steps of 1/60 s the sum gives 9.81 x 60 x 61 / 2 / 3600, about 4.987. Moving before
    // updating the velocity would give about 4.824, far outside the tolerance of 0.001.
    StepWorld(StepsPerSecond);
    // Velocity first, then position: g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(faller.GetTransform().Position().y, -9.81f * Step * Step * StepsPerSecond * (StepsPerSecond + 1) / 2.0f,
                1e-3f);
    EXPECT_NEAR(faller.GetComponent<Rigidbody>()->Velocity().y, -9.81f, 1e-3f);
    EXPECT_FLOAT_EQ(floater.GetTransform().Position().y, 0.0f);
}

TEST_F(Physics3DFixture, TriggerEnterReachesBothPartiesOncePerEntry)
{
    // The shredder has a trigger and no body, the cube a body and no trigger. Both still get the
    // hook, each with the other's name.
    GameObject& shredder = MakeCube("Shredder", {0.0f, 0.0f, 0.0f}, false, true);
    auto& shredderLog = shredder.AddComponent<TriggerRecorder>();
    GameObject& cube = MakeCube("Cube", {-3.0f, 0.0f, 0.0f}, true, false);
    auto& cubeLog = cube.AddComponent<TriggerRecorder>();
    auto& body = *cube.GetComponent<Rigidbody>();
    body.SetVelocity({5.0f, 0.0f, 0.0f});

    // At 5 units a second the cube moves 1/12 unit per step and overlaps the shredder from x = -1
    // to 1, about 24 steps. A single log entry therefore shows that staying inside is not reported
    // again.
    StepWorld(StepsPerSecond); // through the shredder and out, to x = 2
    EXPECT_EQ(shredderLog.Entered, std::vector<std::string>{"Cube"});
    EXPECT_EQ(cubeLog.Entered, std::vector<std::string>{"Shredder"});

    // Sends the cube back from x = 2 to -3, through the shredder a second time. It had left
    // completely, so this counts as a new entry.
    body.SetVelocity({-5.0f, 0.0f, 0.0f});
    StepWorld(StepsPerSecond);
    EXPECT_EQ(shredderLog.Entered, (std::vector<std::string>{"Cube", "Cube"})) << "a new entry reports again";
}

struct PairCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // The first pair of flags describes object A, which carries the recorder, and the second pair
    // describes B.
    bool firstBody, firstTrigger, secondBody, secondTrigger;
    bool reported;
};

class OverlapPairs : public Physics3DFixture, public ::testing::WithParamInterface<PairCase>
{
};

TEST_P(OverlapPairs, ReportOnlyWithATriggerAndABody)
{
    const PairCase& c = GetParam();
    GameObject& a = MakeCube("A", {}, c.firstBody, c.firstTrigger);
    auto& log = a.AddComponent<TriggerRecorder>();
    // B's centre is 0.5 away, so the cubes overlap from the start and the flags alone decide
    // whether a report comes.
    MakeCube("B", {0.5f, 0.0f, 0.0f}, c.secondBody, c.secondTrigger);
    // One step is enough to find an overlap that exists from the start, even though nothing moves.
    StepWorld(1);
    EXPECT_EQ(log.Entered.size(), c.reported ? 1u : 0u);
}

// The two reported cases have one trigger and one body between them, on different objects or on
// the same one. The other two lack a trigger or a body.
INSTANTIATE_TEST_SUITE_P(Physics3D, OverlapPairs,
                         ::testing::Values(PairCase{"BodyIntoTrigger", true, false, false, true, true},
                                           PairCase{"TriggerBodyIntoStatic", true, true, false, false, true},
                                           PairCase{"TwoSolidBodies", true, false, true, false, false},
                                           PairCase{"TwoStaticTriggers", false, true, false, true, false}),
                         [](const ::testing::TestParamInfo<PairCase>& param) { return std::string(param.param.name); });

TEST_F(Physics3DFixture, HookThatDeactivatesTheOtherObjectIsSafe)
{
    GameObject& shredder = MakeCube("Shredder", {}, false, true);
    auto& log = shredder.AddComponent<TriggerRecorder>();
    // Deactivates the object while the world is still handing out reports, so the step has to cope
    // with a collider going inactive under it.
    log.Action = [](Collider& other) { other.GetGameObject().SetActive(false); };
    GameObject& first = MakeCube("First", {0.2f, 0.0f, 0.0f}, true, false);
    auto& firstLog = first.AddComponent<TriggerRecorder>();
    GameObject& second = MakeCube("Second", {-0.2f, 0.0f, 0.0f}, true, false);
    // Both cubes overlap the shredder in the first step. The second step shows that the inactive
    // cubes are not reported again, so the count stays at 2.
    StepWorld(2);
    EXPECT_EQ(log.Entered.size(), 2u);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_TRUE(firstLog.Entered.empty()) << "deactivated before its own hook";
}

TEST_F(Physics3DFixture, ColliderFollowsScaleAndCenter)
{
    GameObject& zone = MakeCube("Zone", {0.0f, 0.0f, 0.0f}, false, true);
    auto& box = *zone.GetComponent<BoxCollider>();
    // The centre is local and is scaled with the object: 2 x 2 puts it at y = 4, and the half size
    // 0.5 x 2 gives 1, hence y from 3 to 5. No step runs in between, so WorldBounds must reflect
    // the new values straight away.
    box.SetCenter({0.0f, 2.0f, 0.0f});
    zone.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    Bounds bounds = box.WorldBounds();
    EXPECT_TRUE(Near(bounds.Min, {-1.0f, 3.0f, -1.0f}));
    EXPECT_TRUE(Near(bounds.Max, {1.0f, 5.0f, 1.0f}));
}

TEST_F(Physics3DFixture, RegistersItsComponents)
{
    RegisterPhysics3DTypes();
    // Each pair is a type and one of its fields, so a type with several fields is looked up more
    // than once.
    for (auto [type, field] :
         {std::pair{"Rigidbody", "isKinematic"}, std::pair{"Rigidbody", "useGravity"},
          std::pair{"BoxCollider", "isTrigger"}, std::pair{"BoxCollider", "size"}, std::pair{"BoxCollider", "center"}})
    {
        const TypeInfo* info = TypeRegistry::Find(type);
        ASSERT_NE(info, nullptr) << type;
        EXPECT_NE(info->FindField(field), nullptr) << type << "." << field;
    }
}

} // namespace
} // namespace engine::test
