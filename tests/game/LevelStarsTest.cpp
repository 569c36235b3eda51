#include "game/level/LevelStars.h"

#include "game/level/LevelPar.h"
#include "tests/support/DataFolder.h"

#include <gtest/gtest.h>

namespace
{
using game::LevelPar;
using game::LevelStars;

struct StarCase
{
    int Used;
    int Par;
    int Stars;
};

// Three stars up to one and a half times the shortest win, two up to three times it, one beyond;
// a level without a rated win gives three for any win.
TEST(LevelParTest, StarsFollowTheDotsUsedAgainstTheShortestWin)
{
    const StarCase cases[] = {{2, 2, 3}, {3, 2, 3}, {4, 2, 2},  {6, 2, 2},  {7, 2, 1}, {14, 2, 1},
                              {6, 4, 3}, {7, 4, 2}, {12, 4, 2}, {13, 4, 1}, {9, 0, 3}};
    for (const StarCase& c : cases)
    {
        EXPECT_EQ(LevelPar::StarsFor(c.Used, c.Par), c.Stars) << c.Used << " dots against a par of " << c.Par;
    }
}

class LevelStarsTest : public ::testing::Test
{
protected:
    /// A stars asset as the content loads it: named, then enabled (which reads its save).
    static void Open(LevelStars& stars)
    {
        stars.SetName("LevelStars");
        stars.OnEnable();
    }

    testing_support::DataFolder _data;
};

TEST_F(LevelStarsTest, KeepsEachLevelsBestAndCountsThemTogether)
{
    LevelStars stars;
    Open(stars);
    int announced = -1;
    stars.OnChanged.Subscribe(this, &announced, [&announced](int total) { announced = total; });
    stars.Record(3, 2);
    EXPECT_EQ(announced, 2);
    stars.Record(3, 1); // worse: kept as it was, nothing announced
    EXPECT_EQ(announced, 2);
    stars.Record(0, 9);  // more than there are
    stars.Record(-1, 3); // no such level
    EXPECT_EQ(stars.StarsOf(3), 2);
    EXPECT_EQ(stars.StarsOf(0), LevelStars::MostStars);
    EXPECT_EQ(stars.StarsOf(1), 0);
    EXPECT_EQ(stars.StarsOf(40), 0);
    EXPECT_EQ(stars.Total(), 5);
    stars.OnChanged.Unsubscribe(this, &announced);
}

TEST_F(LevelStarsTest, TheStarsSurviveInTheSaveFile)
{
    {
        LevelStars stars;
        Open(stars);
        stars.Record(1, 3);
        stars.Record(4, 2);
    }
    LevelStars again;
    Open(again);
    EXPECT_EQ(again.StarsOf(1), 3);
    EXPECT_EQ(again.StarsOf(4), 2);
    EXPECT_EQ(again.Total(), 5);
}

} // namespace
