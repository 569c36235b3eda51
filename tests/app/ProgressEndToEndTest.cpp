#include "RunFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using apptest::RunTypedrop;
using apptest::Scratch;

constexpr const char* Progress = "Canvas/LevelProgress";

/// The text of the Text component of an inspect line, or "" when it has none.
std::string TextOf(const nlohmann::json& inspect)
{
    for (const auto& component : inspect.value("components", nlohmann::json::array()))
    {
        if (component["type"] == "Text")
        {
            return component["fields"]["_text"].get<std::string>();
        }
    }
    return {};
}

// The player reads the level they are on: the tutorial, then the level the banner announced.
TEST(ProgressEndToEndTest, TheTutorialIsNamedAndTheLevelAfterItReadsAsTheBannerSaid)
{
    Scratch scratch;
    // The tutorial's solution; the next level has come in by 11 s.
    auto script = scratch.Write("progress.script", std::string("1.4 inspect ") + Progress +
                                                       "\n1.5 tap 270 300\n3.0 type hi\n3.4 key return\n"
                                                       "11.0 inspect " +
                                                       Progress + "\n");
    auto run = RunTypedrop(scratch, {"--level", "0", "--script", script.string(), "--seconds", "11.2"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    ASSERT_EQ(run.Lines("event", "Actions.OnLevelEnd").size(), 1u) << "the tutorial was not cleared";
    std::vector<std::string> seen;
    for (const auto& line : run.Lines("inspect"))
    {
        EXPECT_EQ(line["active"], true);
        seen.push_back(TextOf(line));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Tutorial", "Level 1"}));
}

} // namespace
