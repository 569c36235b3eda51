#include "RunFixture.h"
#include "app/AppRunner.h"
#include "app/CommandLine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using apptest::Scratch;

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

class RunTwice : public ::testing::TestWithParam<int>
{
protected:
    /// The trace of one run of the level's winning script in this process, from a fresh data folder.
    std::string TraceOfARun(const std::string& name)
    {
        const int level = GetParam();
        std::filesystem::remove_all(_scratch / "data");
        std::string error;
        const auto options = app::ParseCommandLine(
            {"--headless", "--level", std::to_string(level), "--script",
             (apptest::ProjectContent() / "solutions" / ("level-" + std::to_string(level) + ".script")).string(),
             "--content", apptest::ProjectContent().string(), "--data-dir", (_scratch / "data").string(), "--trace",
             (_scratch / name).string()},
            error);
        EXPECT_TRUE(options) << error;
        if (!options)
        {
            return {};
        }
        EXPECT_EQ(app::RunGame(*options), app::ExitOk);
        return Scratch::Read(_scratch / name);
    }

    Scratch _scratch;
};

// Nothing a run leaves in the process reaches the next one: the second of two runtimes made one
// after the other plays the level to the same trace as the first, byte for byte.
TEST_P(RunTwice, TheSecondRunInOneProcessTracesTheSameAsTheFirst)
{
    const std::string first = TraceOfARun("first.jsonl");
    const std::string second = TraceOfARun("second.jsonl");
    ASSERT_NE(first.find("\"name\":\"Actions.OnLevelChanging\""), std::string::npos) << "the first run won the level";
    if (first != second)
    {
        const std::vector<std::string> a = LinesOf(first);
        const std::vector<std::string> b = LinesOf(second);
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
        {
            ++at;
        }
        ADD_FAILURE() << "the runs part at line " << at + 1 << ":\n first: " << (at < a.size() ? a[at] : "(ended)")
                      << "\nsecond: " << (at < b.size() ? b[at] : "(ended)");
    }
}

// The tutorial, and a level whose letters meet a gate and drifting water.
INSTANTIATE_TEST_SUITE_P(Levels, RunTwice, ::testing::Values(0, 22),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

} // namespace
