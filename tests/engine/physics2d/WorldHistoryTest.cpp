#include "engine/core/Quaternion.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::test
{
namespace
{

struct Pose
{
    float X;
    float Y;
    float Angle;
    bool operator==(const Pose&) const = default;
};

void PrintTo(const Pose& pose, std::ostream* os)
{
    *os << "(" << pose.X << ", " << pose.Y << ", " << pose.Angle << " deg)";
}

class WorldHistory : public PhysicsFixture
{
protected:
    /// A tumbling pile: tilted crates of a few sizes dropped in a heap onto a floor, so that
    /// each comes to rest by many contacts at once.
    std::vector<GameObject*> BuildPile()
    {
        std::vector<GameObject*> pile{&MakeFloor()};
        for (int i = 0; i < 24; ++i)
        {
            const Vector2 at{-2.0f + 0.9f * static_cast<float>(i % 5), 1.0f + 0.8f * static_cast<float>(i / 5)};
            const float side = 0.5f + 0.1f * static_cast<float>(i % 3);
            GameObject& crate = MakeBox("Crate" + std::to_string(i), at, {side, side});
            crate.GetTransform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 7.0f * static_cast<float>(i)));
            pile.push_back(&crate);
        }
        return pile;
    }

    std::vector<Pose> PosesOf(const std::vector<GameObject*>& objects) const
    {
        std::vector<Pose> poses;
        for (const GameObject* object : objects)
        {
            const Vector3 p = object->GetTransform().Position();
            poses.push_back({p.x, p.y, AngleDegrees(*object)});
        }
        return poses;
    }

    /// Destroys the objects every other one first, then the rest, as a scene's teardown may.
    void DestroyScrambled(const std::vector<GameObject*>& objects)
    {
        for (std::size_t start : {1u, 0u})
        {
            for (std::size_t i = start; i < objects.size(); i += 2)
            {
                GameObject::Destroy(*objects[i]);
            }
        }
        RunSeconds(FrameTime);
    }
};

// A scene built after another one has gone plays exactly as it does in a new world: what the
// world held before (and in which order it went) leaves no trace in how the new bodies move.
TEST_F(WorldHistory, APileBuiltAfterAnotherSceneFallsExactlyAsInANewWorld)
{
    const std::vector<GameObject*> first = BuildPile();
    RunSeconds(2.0f);
    const std::vector<Pose> fresh = PosesOf(first);
    DestroyScrambled(first);

    const std::vector<GameObject*> again = BuildPile();
    RunSeconds(2.0f);
    EXPECT_EQ(PosesOf(again), fresh);
}

// While something stays in the world, the world is kept: the bodies still in it go on as they were.
TEST_F(WorldHistory, ABodyThatStaysKeepsFallingWhileTheOthersGo)
{
    GameObject& stays = MakeBox("Stays", {10.0f, 20.0f}, {1.0f, 1.0f});
    const std::vector<GameObject*> pile = BuildPile();
    RunSeconds(0.5f);
    DestroyScrambled(pile);
    const float speed = stays.GetComponent<Rigidbody2D>()->Velocity().y;
    BuildPile();
    RunSeconds(0.5f);
    EXPECT_NEAR(stays.GetComponent<Rigidbody2D>()->Velocity().y, speed - 9.81f * 0.5f, 0.05f);
}

} // namespace
} // namespace engine::test
