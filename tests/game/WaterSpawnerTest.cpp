/*
 * Sets up a two-strand water band in an otherwise empty scene and checks when pieces spawn, how
 * they drift and bob, and what stops them. SetUp wires the spawner by field name, and Arrive
 * raises the arrival event and stores the game time it happened. The tests add their waits to that
 * stored time, since RunTo takes an absolute game time. Positions are read through the strand
 * parents, whose children stand in spawn order with the oldest at index 0.
 */
#include "game/mechanics/WaterSpawner.h"

#include "game/level/Actions.h"
#include "game/mechanics/MovingWater.h"
#include "tests/game/MechanicsFixture.h"

namespace game::test
{
namespace
{

// Used both to place the template's attachment point and to work out the expected spacing, so the
// two cannot drift apart.
constexpr float PieceLength = 20.0f;

/// A water band: a spawner with two strand parents below it, one first piece in each and a
/// piece template 20 units long whose attachment point is its trailing (left) end.
class WaterTest : public MechanicsFixture
{
protected:
    void SetUp() override
    {
        engine::Template& piece = MakeTemplate("Water");
        engine::GameObject& root = piece.Store().CreateGameObject("Water");
        engine::GameObject& start = piece.Store().CreateGameObject("Start", &root.GetTransform());
        start.GetTransform().SetLocalPosition({-PieceLength, 0.0f, 0.0f});
        _fields.SetRef(root.AddComponent<MovingWater>(), "StartTransform", &start.GetTransform());

        LoadEmptyScene();
        engine::GameObject& band = engine::GameObject::Create("Band");
        // The band stays inactive until its references are set, so the spawner is first activated
        // with all of them in place.
        band.SetActive(false);
        engine::GameObject& spawn = engine::GameObject::Create("SpawnPoint", &band.GetTransform());
        spawn.GetTransform().SetPosition({-7.0f, 0.0f, 0.0f});
        auto& spawner = band.AddComponent<WaterSpawner>();
        _fields.SetRef(spawner, "_waterTemplate", &piece);
        _fields.SetRef(spawner, "_waterSpawnPoint", &spawn.GetTransform());
        for (int strand = 0; strand < 2; ++strand)
        {
            const float y = -1.0f - static_cast<float>(strand);
            engine::GameObject& parent =
                engine::GameObject::Create("Strand" + std::to_string(strand + 1), &band.GetTransform());
            parent.GetTransform().SetPosition({0.0f, y, 0.0f});
            _strands[strand] = &parent.GetTransform();
            engine::InstantiateOptions at;
            at.Position = engine::Vector3{0.0f, y, 0.0f};
            // The first pieces are created without a parent. The tests later find them as child 0
            // of their strand, so the spawner has to adopt them.
            MovingWater& first = *engine::Instantiate(piece, at).GetComponent<MovingWater>();
            _firsts[strand] = &first;
            _fields.SetRef(spawner, "_waterParent_" + std::to_string(strand + 1), &parent.GetTransform());
            _fields.SetRef(spawner, "_lastSpawnedWater" + std::to_string(strand + 1), &first);
        }
        band.SetActive(true);
        _spawner = &spawner;
        Frames(1);
    }
    int Pieces(int strand) const { return _strands[strand]->ChildCount(); }
    float X(int strand, int piece) const { return _strands[strand]->GetChild(piece)->Position().x; }
    void Arrive()
    {
        Actions::OnLevelChangingEnds.Raise();
        // Taken before the two frames run, so later waits count from the event itself and not from
        // the end of this helper.
        _arrivedAt = engine::Time::GameTime();
        Frames(2);
    }

    WaterSpawner* _spawner = nullptr;
    std::array<engine::Transform*, 2> _strands{};
    std::array<MovingWater*, 2> _firsts{};
    float _arrivedAt = 0.0f;
};

TEST_F(WaterTest, ALevelThatNeverArrivesKeepsItStill)
{
    Actions::OnLevelChanging.Raise();
    // Runs past 20 seconds, the spacing at which a flowing strand gains a piece, so a band that
    // had started by itself would show here.
    RunTo(25.0f);
    EXPECT_FALSE(_spawner->IsFlowing());
    EXPECT_EQ(FindAll<MovingWater>().size(), 2u);
    EXPECT_FLOAT_EQ(_firsts[0]->GetTransform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(_strands[0]->Position().y, -1.0f);
}

TEST_F(WaterTest, EachStrandHasTwoPiecesOnArrivalAndFourAfterFortySeconds)
{
    Arrive();
    for (int strand = 0; strand < 2; ++strand)
    {
        ASSERT_EQ(Pieces(strand), 2) << strand;
        EXPECT_NEAR(X(strand, 1), X(strand, 0) - PieceLength, 1e-3f) << "joined at the trailing end";
    }
    // Each strand has its first piece, one added on arrival, one at 20 s and one at 40 s, which
    // makes four. The extra 0.1 s lets the spawn at 40 s happen.
    RunTo(_arrivedAt + 40.0f + 0.1f);
    for (int strand = 0; strand < 2; ++strand)
    {
        ASSERT_EQ(Pieces(strand), 4) << strand;
        for (int i = 1; i < 4; ++i)
        {
            EXPECT_NEAR(X(strand, i), X(strand, i - 1) - PieceLength, 0.05f) << strand << "/" << i;
        }
    }
    EXPECT_NEAR(X(0, 0), 40.1f, 0.1f) << "one unit a second";
    // 40.1 - 60 = -19.9: the newest piece joined at -20 and has drifted for 0.1 s since.
    EXPECT_NEAR(X(0, 3), 40.1f - 3.0f * PieceLength, 0.1f) << "the back end keeps its place";
}

TEST_F(WaterTest, TheStrandsBobOutOfStep)
{
    Arrive();
    // One second is the top of the first strand's rise, 0.4 above its rest height, while the
    // second has yet to leave -2. A second later the roles are swapped.
    RunTo(_arrivedAt + 1.0f);
    EXPECT_NEAR(_strands[0]->Position().y, -1.0f + 0.4f, 0.02f);
    EXPECT_NEAR(_strands[1]->Position().y, -2.0f, 0.02f) << "the second starts a second later";
    RunTo(_arrivedAt + 2.0f);
    EXPECT_NEAR(_strands[0]->Position().y, -1.0f, 0.02f);
    EXPECT_NEAR(_strands[1]->Position().y, -2.0f + 0.4f, 0.02f);
}

TEST_F(WaterTest, AStrandWithoutItsNewestPieceStartsAgainAtTheSpawnPoint)
{
    Arrive();
    // Child 1 is the piece added on arrival, which the next spawn would have joined. The frame
    // that follows lets the destruction finish.
    engine::GameObject::Destroy(_strands[0]->GetChild(1)->GetGameObject());
    Frames(1);
    RunTo(_arrivedAt + 20.0f + 0.05f);
    ASSERT_EQ(Pieces(0), 2);
    // With nothing to join, the new piece appears at the spawn point's x of -7. The tolerance
    // covers the 0.05 s it has drifted since.
    EXPECT_NEAR(X(0, 1), -7.0f, 0.1f);
    EXPECT_EQ(Pieces(1), 3);
}

TEST_F(WaterTest, TheLevelChangeFreezesTheWater)
{
    Arrive();
    RunTo(_arrivedAt + 5.0f);
    Actions::OnLevelChanging.Raise();
    // Sampled straight after the event with no frame between, so the exact comparisons below fail
    // if the water moves even one more step.
    const float x = X(0, 0);
    const float y = _strands[1]->Position().y;
    RunTo(_arrivedAt + 30.0f);
    EXPECT_EQ(Pieces(0), 2) << "no piece after the level change";
    EXPECT_EQ(Pieces(1), 2);
    EXPECT_FLOAT_EQ(X(0, 0), x);
    EXPECT_FLOAT_EQ(_strands[1]->Position().y, y);
}

} // namespace
} // namespace game::test
