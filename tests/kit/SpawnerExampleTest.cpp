/*
 * Checks a spawner that builds a pool of cubes and a pool of spheres when it is enabled and pulls
 * a shape at its own position on a mouse press. Press feeds the button to the input, the next
 * frame pulls the shape, gravity carries it into the shredder's trigger, and the shredder gives it
 * back to its pool. The pools are reached through static functions of SpawnerExample, so the tests
 * read their counts without going through the instance.
 */
#include "kit/pool/SpawnerExample.h"

#include "engine/input/InputFeed.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "kit/pool/PoolObject.h"
#include "kit/pool/ShapeShredder.h"
#include "tests/kit/KitFixture.h"
#include "tests/support/FieldSetter.h"

namespace kit::test
{
namespace
{
using engine::GameObject;
using engine::Vector3;

/// A spawner at (0, 5, 0) with falling cube and sphere templates and a shredder at y = -5.
class Spawner : public KitFixture
{
protected:
    Spawner()
    {
        // Looping over the addresses of the two members lets one body fill each pointer and tell
        // by the address which name to give.
        for (GameObject** shape : {&_cube, &_sphere})
        {
            *shape = &Make(shape == &_cube ? "Cube" : "Sphere");
            (*shape)->AddComponent<PoolObject>();
            (*shape)->AddComponent<engine::Rigidbody>().SetUseGravity(true);
            (*shape)->AddComponent<engine::BoxCollider>();
            (*shape)->SetActive(false);
        }
        GameObject& shredder = Make("Shredder", {0.0f, -5.0f, 0.0f});
        shredder.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        // One unit high and centred on y -5, the trigger has its top at -4.5. Its width of 20 puts
        // it well under shapes that fall from x 0.
        shredder.GetComponent<engine::BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
        shredder.AddComponent<ShapeShredder>();
    }

    SpawnerExample& AddSpawner(int number)
    {
        GameObject& go = Make("Spawner", {0.0f, 5.0f, 0.0f});
        // Enabling builds the pools from the templates and the number, so the object stays
        // inactive until those fields are set. Adding the component to an active object would
        // enable it with empty fields.
        go.SetActive(false);
        auto& spawner = go.AddComponent<SpawnerExample>();
        SetFields(spawner, number);
        go.SetActive(true);
        return spawner;
    }
    void Press(int button)
    {
        // The button is down for exactly one frame. The release is fed after that frame, so the
        // next frame to run sees it.
        engine::InputFeed::PointerDown(button, {100.0f, 100.0f});
        Frames(1);
        engine::InputFeed::PointerUp(button, {100.0f, 100.0f});
    }
    void SetFields(SpawnerExample& spawner, int number)
    {
        testing_support::FieldSetter fields;
        fields.SetRef(spawner, "_cube", _cube);
        fields.SetRef(spawner, "_sphere", _sphere);
        fields.Set(spawner, "number", number);
    }

    GameObject* _cube = nullptr;
    GameObject* _sphere = nullptr;
};

TEST_F(Spawner, EnablingMakesTheCubesInAdvanceAndNoSpheres)
{
    AddSpawner(3);
    ASSERT_NE(SpawnerExample::CubePool(), nullptr);
    EXPECT_EQ(SpawnerExample::CubePool()->PooledCount(), 3);
    EXPECT_EQ(SpawnerExample::SpherePool()->CreatedCount(), 0);
}

TEST_F(Spawner, PrimaryPressPullsACubeAtTheSpawnerWithItsBodyStopped)
{
    AddSpawner(2);
    Press(0);
    EXPECT_EQ(SpawnerExample::CubePool()->PooledCount(), 1);
    EXPECT_EQ(SpawnerExample::SpherePool()->CreatedCount(), 0);
    // The templates have bodies too but are inactive, as are the idle cubes, so the search finds
    // only the pulled cube.
    std::vector<engine::Rigidbody*> bodies = _runtime.FindObjectsOfType<engine::Rigidbody>();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->GetGameObject().Name(), "Cube(Clone)");
    EXPECT_TRUE(Near(bodies[0]->GetTransform().Position(), {0.0f, 5.0f, 0.0f}));
    EXPECT_EQ(bodies[0]->Velocity(), Vector3::Zero());
}

TEST_F(Spawner, SecondaryPressPullsASphere)
{
    AddSpawner(2);
    Press(1);
    EXPECT_EQ(SpawnerExample::CubePool()->PooledCount(), 2);
    // No spheres are made in advance, so the first pull creates one and leaves none idle.
    EXPECT_EQ(SpawnerExample::SpherePool()->CreatedCount(), 1);
    EXPECT_EQ(SpawnerExample::SpherePool()->PooledCount(), 0);
}

TEST_F(Spawner, FallingShapesAreShreddedBackIntoTheirPools)
{
    AddSpawner(1);
    Press(0);
    Press(1);
    EXPECT_EQ(SpawnerExample::CubePool()->PooledCount(), 0);
    // From y 5 to the shredder's top at -4.5 under gravity: about 1.4 s.
    Frames(120);
    // 120 frames of 1/60 s are 2 s, which leaves a margin over the fall time.
    EXPECT_EQ(SpawnerExample::CubePool()->PooledCount(), 1);
    EXPECT_EQ(SpawnerExample::SpherePool()->PooledCount(), 1);
    // Shapes back in their pools are inactive, so no body is found although both objects still
    // exist.
    EXPECT_TRUE(_runtime.FindObjectsOfType<engine::Rigidbody>().empty());

    // The cube went into the pool at full fall speed, so a zero velocity now must come from the
    // new pull.
    Press(0);
    EXPECT_EQ(SpawnerExample::CubePool()->CreatedCount(), 1) << "the shredded cube is used again";
    EXPECT_EQ(_runtime.FindObjectsOfType<engine::Rigidbody>()[0]->Velocity(), Vector3::Zero())
        << "its fall speed was reset";
}

TEST_F(Spawner, MissingTemplatesAreReported)
{
    GameObject& go = Make("Spawner");
    // The same order as in AddSpawner but without SetFields, so enabling meets empty template
    // references.
    go.SetActive(false);
    go.AddComponent<SpawnerExample>();
    go.SetActive(true);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "needs a cube and a sphere template"));
    Press(0); // spawns nothing, and does not fail
}

} // namespace
} // namespace kit::test
