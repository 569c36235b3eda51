#include "RunFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace apptest
{
namespace
{
const std::filesystem::path KitContent = TYPEDROP_KIT_CONTENT_DIR;

/// Runs a demo script of the kit's content with its screenshots written into the scratch folder.
RunResult RunDemo(const Scratch& scratch, const std::string& script)
{
    std::string text = Scratch::Read(KitContent / "scripts" / script);
    text = std::regex_replace(text, std::regex(" screenshot "), " screenshot " + scratch.Path().string() + "/");
    auto copy = scratch.Write(script, text);
    return RunTypedrop(scratch, {"--content", KitContent.string(), "--script", copy.string()});
}

/// The readout lines of that name, in order.
std::vector<nlohmann::json> Readouts(const RunResult& run, const std::string& name)
{
    std::vector<nlohmann::json> lines;
    for (const auto& line : run.Lines("readout"))
    {
        if (line.value("name", "") == name)
        {
            lines.push_back(line);
        }
    }
    return lines;
}

/// The last readout at or before the time.
nlohmann::json At(const std::vector<nlohmann::json>& lines, double t)
{
    nlohmann::json last;
    for (const auto& line : lines)
    {
        if (line.value("t", 0.0) <= t + 1e-6)
        {
            last = line;
        }
    }
    return last;
}

void ExpectScreenshots(const Scratch& scratch, const RunResult& run, std::vector<std::string> files)
{
    EXPECT_EQ(run.Lines("screenshot").size(), files.size());
    for (const auto& file : files)
    {
        EXPECT_GT(std::filesystem::exists(scratch / file) ? std::filesystem::file_size(scratch / file) : 0u, 1000u)
            << file;
    }
}

TEST(KitDemoTest, TheKitsContentChecksClean)
{
    Scratch scratch;
    auto run = RunTypedrop(scratch, {"--check-content", "--content", KitContent.string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

TEST(KitDemoTest, SpawnerFillsAndDrainsThePool)
{
    Scratch scratch;
    RunResult run = RunDemo(scratch, "pool.script");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto pool = Readouts(run, "pool");
    ASSERT_FALSE(pool.empty());
    EXPECT_EQ(pool.front()["cubesIdle"], 8) << "made in advance";
    EXPECT_EQ(pool.front()["cubesInUse"], 0);

    // Three cubes out (0.5, 0.8, 1.1 s) and a sphere (1.4 s), made new: the sphere pool starts empty.
    nlohmann::json full = At(pool, 1.45);
    EXPECT_EQ(full["cubesIdle"], 5);
    EXPECT_EQ(full["cubesInUse"], 3);
    EXPECT_EQ(full["spheresInUse"], 1);

    // All have fallen into the shredder by 4.5 s: every one back, none made or lost.
    nlohmann::json drained = At(pool, 4.5);
    EXPECT_EQ(drained["cubesIdle"], 8);
    EXPECT_EQ(drained["cubesInUse"], 0);
    EXPECT_EQ(drained["spheresIdle"], 1);
    EXPECT_EQ(drained["spheresInUse"], 0);

    EXPECT_EQ(pool.back()["cubesIdle"], 7) << "the last tap takes a returned cube again";
    ExpectScreenshots(scratch, run, {"pool-falling.png", "pool-drained.png"});
}

TEST(KitDemoTest, LaneRunnerStepsOneLanePerSwipeAndThePaddleFollowsTheHold)
{
    Scratch scratch;
    RunResult run = RunDemo(scratch, "swipe.script");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto lanes = Readouts(run, "lanes");
    ASSERT_FALSE(lanes.empty());

    std::vector<int> visited;
    for (const auto& line : lanes)
    {
        int lane = line["lane"];
        if (visited.empty() || visited.back() != lane)
        {
            visited.push_back(lane);
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 1})) << "a third swipe right is past the limit";
    EXPECT_DOUBLE_EQ(At(lanes, 1.3)["runnerX"], 3.0);
    EXPECT_DOUBLE_EQ(At(lanes, 2.5)["runnerX"], 6.0);
    EXPECT_DOUBLE_EQ(At(lanes, 3.3)["runnerX"], 3.0);

    // The last swipe left the paddle at its left bound; the slow hold from 3.5 s moves it right
    // a little every frame.
    double before = At(lanes, 3.5)["paddleX"];
    double midway = At(lanes, 4.0)["paddleX"];
    double after = At(lanes, 4.6)["paddleX"];
    EXPECT_DOUBLE_EQ(before, -3.0);
    EXPECT_GT(midway, before);
    EXPECT_GT(after, midway);
    EXPECT_LE(after, 3.0) << "within its bounds";
    ExpectScreenshots(scratch, run, {"swipe-lanes.png", "swipe-paddle.png"});
}

TEST(KitDemoTest, JoystickDrivesTheBodyAlongTheCamerasHeading)
{
    Scratch scratch;
    RunResult run = RunDemo(scratch, "joystick.script");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    auto joystick = Readouts(run, "joystick");
    ASSERT_FALSE(joystick.empty());
    EXPECT_EQ(At(joystick, 0.9)["bodyX"], 0.0);

    // Pushed up from 1.0 to 4.0 s under a camera turned 30 degrees: about 3 units along
    // (sin 30, cos 30) in world x and z.
    nlohmann::json up = At(joystick, 4.0);
    EXPECT_EQ(up["joystick"], (nlohmann::json{0.0, 1.0}));
    double x = up["bodyX"], z = up["bodyZ"];
    EXPECT_NEAR(z, 2.55, 0.15);
    EXPECT_NEAR(x / z, 0.577, 0.02);

    // Released: the stick reads zero and the body stands.
    nlohmann::json released = At(joystick, 4.1);
    EXPECT_EQ(released["joystick"], (nlohmann::json{0.0, 0.0}));
    EXPECT_EQ(At(joystick, 4.28), released) << "nothing changes until the next press";

    // Pushed right: along (cos 30, -sin 30), so x grows and z shrinks.
    nlohmann::json right = At(joystick, 6.4);
    EXPECT_EQ(right["joystick"], (nlohmann::json{1.0, 0.0}));
    double dx = static_cast<double>(right["bodyX"]) - static_cast<double>(released["bodyX"]);
    double dz = static_cast<double>(right["bodyZ"]) - static_cast<double>(released["bodyZ"]);
    EXPECT_GT(dx, 1.0);
    EXPECT_NEAR(dz / dx, -0.577, 0.05);
    EXPECT_EQ(joystick.back()["joystick"], (nlohmann::json{0.0, 0.0}));
    ExpectScreenshots(scratch, run, {"joystick-held.png", "joystick-right.png"});
}

} // namespace
} // namespace apptest
