/*
 * Tests how the game manager tracks the result of a level, who holds its static instance, and
 * which settings it applies. Wins and losses reach it through the events of the hub, so the tests
 * raise those events and read didWin afterwards. A frame must run between adding a manager and
 * raising an event, because Start clears the flag. The last test covers the hub's ResetTransform
 * helper.
 */
#include "frame/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "frame/EventManager.h"
#include "tests/frame/FrameFixture.h"

namespace frame::test
{
namespace
{

// One sequence of level ends: the hub events are raised in list order, and didWin must then equal
// the expected value.
struct DidWinCase
{
    const char* name;
    std::vector<engine::Event<>*> raises;
    bool expected;
};

class GameManagerTest : public FrameFixture
{
};

class DidWinTest : public FrameFixture, public ::testing::WithParamInterface<DidWinCase>
{
};

TEST_P(DidWinTest, FollowsTheLastLevelEnd)
{
    SetScenes({[this] { Add<GameManager>("GameManager"); }});
    Load(0);
    Frames(1);
    for (engine::Event<>* raise : GetParam().raises)
    {
        raise->Raise();
    }
    ASSERT_NE(GameManager::instance.Get(), nullptr);
    EXPECT_EQ(GameManager::instance->didWin, GetParam().expected);
}

// Both mixed orders are here, so neither a flag that sticks after a win nor one that sticks after
// a loss would pass.
INSTANTIATE_TEST_SUITE_P(
    Orders, DidWinTest,
    ::testing::Values(DidWinCase{"Nothing", {}, false}, DidWinCase{"Win", {&EventManager::OnWin}, true},
                      DidWinCase{"Lose", {&EventManager::OnLose}, false},
                      DidWinCase{"WinThenLose", {&EventManager::OnWin, &EventManager::OnLose}, false},
                      DidWinCase{"LoseThenWin", {&EventManager::OnLose, &EventManager::OnWin}, true}),
    CaseName{});

TEST_F(GameManagerTest, GameManagerStartsEachSceneWithoutAWinAndTheNextSceneTakesTheInstance)
{
    SetScenes(2, [this](int) { Add<GameManager>("GameManager"); });
    Load(0);
    EventManager::WinEvent(); // before the first frame: Start clears it
    Frames(1);
    GameManager* first = GameManager::instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->didWin);
    EventManager::WinEvent();
    EXPECT_TRUE(first->didWin);

    // The first manager is freed by the load; its id tells it from the next one, whose address may be the same.
    const std::uint64_t firstId = first->Id();
    Load(1);
    ASSERT_NE(GameManager::instance.Get(), nullptr) << "a destroyed holder counts as empty";
    EXPECT_NE(GameManager::instance->Id(), firstId);
    // Two subscribers here would mean that the manager of scene 0 was still listening.
    EXPECT_EQ(EventManager::OnWin.SubscriberCount(), 1u) << "the unloaded manager left the hub";
}

TEST_F(GameManagerTest, ASecondGameManagerKeepsTheFirstAsInstanceButSubscribesAndAppliesTheSettings)
{
    SetScenes({[this] { Add<GameManager>("First"); }});
    Load(0);
    GameManager* first = GameManager::instance.Get();
    // Overwrites both settings after the first manager is in place, so the checks below show what
    // the second one applies. They come before the next frame, so the settings must be applied
    // while the component is being added.
    engine::Application::SetTargetFrameRate(30);
    engine::Input::SetMultiTouchEnabled(true);

    auto& second = Add<GameManager>("Second");
    EXPECT_EQ(GameManager::instance.Get(), first);
    EXPECT_EQ(engine::Application::TargetFrameRate(), GameManager::FrameRate);
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    // Lets the second manager's Start run now; after the win it would clear the flag again.
    Frames(1);
    EventManager::WinEvent();
    EXPECT_TRUE(second.didWin);
    EXPECT_TRUE(first->didWin);
}

TEST_F(GameManagerTest, ResetTransformPinsTheObjectToTheOriginAndKeepsItsScale)
{
    // The scene is empty, and is loaded to give the objects created below a place.
    SetScenes({[] {}});
    Load(0);
    // The moved and turned parent makes a difference between the object's local position and its
    // position in the world.
    auto& parent = engine::GameObject::Create("Parent");
    parent.GetTransform().SetPosition({-1.0f, 2.0f, 0.0f});
    parent.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    auto& object = engine::GameObject::Create("Object", &parent.GetTransform());
    engine::Transform& t = object.GetTransform();
    t.SetPosition({3.0f, 4.0f, 5.0f});
    t.SetLocalEulerAngles({10.0f, 20.0f, 45.0f});
    t.SetLocalScale({2.0f, 3.0f, 1.0f});

    EventManager::ResetTransform(t);

    engine::Vector3 p = t.Position();
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    engine::Quaternion q = t.LocalRotation();
    // In a unit quaternion w is the cosine of half the angle, so 1 means no turn; a plain 45
    // degree turn would give about 0.924.
    EXPECT_NEAR(q.w, 1.0f, 1e-6f);
    EXPECT_EQ(t.LocalScale(), (engine::Vector3{2.0f, 3.0f, 1.0f}));
}

} // namespace
} // namespace frame::test
